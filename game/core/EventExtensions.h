#pragma once

#include "game/core/EventManager.h"

namespace vorn {

// Sends a record a factory has just built: `EventExtensions::Send(LevelUnloadedEvent::Create())`.
// The handlers reached are those of the record's static type.
class EventExtensions {
 public:
  template <Event E>
  static void Send(const E& customEvent) {
    EventManager::Send<E>(customEvent);
  }
};

}  // namespace vorn
