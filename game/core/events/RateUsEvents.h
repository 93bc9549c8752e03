#pragma once

#include "game/core/CustomEvent.h"

namespace vorn {

// Asks for the level-gated rating prompt.
class RequestRateUsEvent final : public CustomEvent {
 public:
  [[nodiscard]] static RequestRateUsEvent Create() noexcept { return RequestRateUsEvent(); }

 private:
  RequestRateUsEvent() = default;
};

}  // namespace vorn
