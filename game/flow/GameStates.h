#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Task.h"

namespace vorn {

// One state of the game-state machine, an authored asset listed in the system's `gameStates`.
// Entering it sends its event, then runs its entry action; leaving it runs its exit action.
class BaseGameState {
 public:
  virtual ~BaseGameState() = default;

  // Authored: when positive, every move away from this state waits this long first.
  float delayForNextState = 0;

  [[nodiscard]] float DelayForNextState() const noexcept { return delayForNextState; }
  [[nodiscard]] bool IsStateActive() const noexcept { return isStateActive; }

  void StartState() {
    isStateActive = true;
    InvokeStateStartEvent();
    OnStateStart();
  }
  void StopState() {
    isStateActive = false;
    OnStateStop();
  }

 protected:
  virtual void InvokeStateStartEvent() = 0;
  virtual void OnStateStart() {}
  virtual void OnStateStop() {}

 private:
  bool isStateActive = false;
};

// At the main menu.
class GameInitialState final : public BaseGameState {
 protected:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

// A picture tutorial shown in the ready state of one level number.
struct TutorialInfo {
  int Level = 0;
  std::string Sprite;
  std::string Text;
};

// A level is loaded and waits for the first touch.
class GameReadyState final : public BaseGameState {
 public:
  // Authored.
  std::vector<TutorialInfo> tutorialInfos;
  // Shows a picture tutorial; plugged in by the tutorial system. Without it the ready state
  // shows none.
  std::function<void(const TutorialInfo&)> showInfoTutorial;

  // The first record for `levelNumber`, or null.
  [[nodiscard]] const TutorialInfo* FindTutorialInfo(int levelNumber) const;

 protected:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;

 private:
  static engine::Routine ReadyRoutine(GameReadyState* state);
};

class GamePlayingState final : public BaseGameState {
 protected:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GamePausedState final : public BaseGameState {
 protected:
  void InvokeStateStartEvent() override;
};

class GameWonState final : public BaseGameState {
 public:
  static constexpr float WINDOW_DELAY = 1.0f;  // real seconds

 protected:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GameFailedState final : public BaseGameState {
 public:
  static constexpr float WINDOW_DELAY = 1.5f;  // real seconds

 protected:
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

}  // namespace vorn
