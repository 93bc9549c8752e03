#pragma once

#include "game/ui/BaseWindow.h"

namespace vorn {

// The screens the game-state machine shows and hides. Their content (buttons, labels) is
// authored in their templates; their animations are the base protocol's single frames.

// Shown in the initial state; holds the play button.
class MainMenuWindow final : public BaseWindow {};

// The in-game display while playing: level label and restart button.
class GamePlayWindow final : public BaseWindow {};

// Shown 1 s after a win; "next" loads the advanced level.
class GameWonWindow final : public BaseWindow {
 public:
  // Blocks further touches on the window, then asks for the next level.
  void _NextButton();
};

// Shown 1.5 s after a failure; "retry" loads the same level again.
class GameFailedWindow final : public BaseWindow {
 public:
  // Switches the blocker on so that no second press gets through, then reloads the level.
  void _RetryButton();
};

// The permanent main UI canvas of the UI scene.
class StaticMainCanvas final : public BaseWindow {
 protected:
  void Initialize() override;
};

}  // namespace vorn
