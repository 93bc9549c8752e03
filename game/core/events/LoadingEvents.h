#pragma once

#include "game/core/CustomEvent.h"

namespace vorn {

// Raises the ceiling the start-up splash counts its percentage up to.
class SetGameOpenLoadingPercentageEvent final : public CustomEvent {
 public:
  [[nodiscard]] static SetGameOpenLoadingPercentageEvent Create(int percenatge) noexcept {
    return SetGameOpenLoadingPercentageEvent(percenatge);
  }

  [[nodiscard]] int Percentage() const noexcept { return percentage; }

 private:
  explicit SetGameOpenLoadingPercentageEvent(int ceiling) noexcept : percentage(ceiling) {}

  int percentage;
};

}  // namespace vorn
