#pragma once

#include "game/core/CustomEvent.h"
#include "game/core/EventManager.h"

namespace vorn {

// The main camera was pointed at the board again (a level placed, the screen resized): what was
// carried from the board onto the screen is to be carried again. Sends itself.
class MainCameraFramedEvent final : public CustomEvent {
 public:
  static void Create() { EventManager::Send(MainCameraFramedEvent()); }

 private:
  MainCameraFramedEvent() noexcept = default;
};

}  // namespace vorn
