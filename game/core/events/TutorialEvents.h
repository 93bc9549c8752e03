#pragma once

#include "game/core/CustomEvent.h"

namespace vorn {

// A hand tutorial has finished appearing.
class TutorialAppearingCompletedEvent final : public CustomEvent {
 public:
  [[nodiscard]] static TutorialAppearingCompletedEvent Create() noexcept {
    return TutorialAppearingCompletedEvent();
  }

 private:
  TutorialAppearingCompletedEvent() = default;
};

}  // namespace vorn
