#pragma once

#include "game/core/BaseSystem.h"

namespace engine {
class Finger;
}

namespace vorn {

class LevelLoadedEvent;
class LevelUnloadedEvent;

// Turns the touch library's finger callbacks into bus events while a level is loaded. Touches
// that land on the UI start nothing; the first accepted touch after each level load sends
// FirstInputEvent and starts the game.
class InputSystem final : public BaseSystem<InputSystem> {
 public:
  [[nodiscard]] bool IsEnabled() const noexcept { return canGetInput; }

  void PointerDown(const engine::Finger& finger);
  void DragStart(const engine::Finger& finger);
  void DragExecuting(const engine::Finger& finger);
  void PointerClick(const engine::Finger& finger);
  void PointerUp(const engine::Finger& finger);
  void DragEnd(const engine::Finger& finger);

  void Initialize() override;
  void DeInitialize() override;

 private:
  void FirstInputCheck();
  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnLevelUnloaded(const LevelUnloadedEvent& event);

  bool isFirstInputGiven = false;
  bool canGetInput = false;
  bool dragActive = false;
  int listeners[4] = {0, 0, 0, 0};
};

}  // namespace vorn
