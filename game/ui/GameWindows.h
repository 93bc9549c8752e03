#pragma once

#include "game/ui/BaseWindow.h"
#include "game/ui/GameFailedWindow.h"
#include "game/ui/GameWonWindow.h"
#include "game/ui/StaticMainCanvas.h"

namespace vorn {

// The screens the game-state machine shows and hides. The two plain ones animate with the base
// protocol's single frames; their content (buttons, HUD widgets) is authored in their templates.

// Shown in the initial state; holds the play button.
class MainMenuWindow final : public BaseWindow {};

// The in-game display while playing: level label, stars, combo, restart and settings buttons.
class GamePlayWindow final : public BaseWindow {};

}  // namespace vorn
