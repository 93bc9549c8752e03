#pragma once

#include "game/core/BaseSystem.h"

namespace vorn {

// Remembers, across runs, that the player has done the first-level hint.
class OnboardingSystem final : public BaseSystem<OnboardingSystem> {
 public:
  static constexpr const char* IS_COMPLETED_KEY = "Vorn.OnboardingSystem.IsCompleted";

  [[nodiscard]] bool IsCompleted() const noexcept { return isCompleted; }
  void SetOnboaringCompleted() { isCompleted = true; }

  void VisitSaved(SaveVisitor& visitor) override { visitor.Field(IS_COMPLETED_KEY, isCompleted); }

 private:
  bool isCompleted = false;
};

}  // namespace vorn
