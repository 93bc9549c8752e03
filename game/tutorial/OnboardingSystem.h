#pragma once

#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"

namespace vorn {

class OnboardingHand;
class OnboardingShowClickEvent;
class OnboardingShowSwipeEvent;

// Turns the two onboarding events into calls on the onboarding hand, hides the hand when
// onboarding is done and remembers, across runs, that it is. Show requests are honoured after
// completion too.
class OnboardingSystem final : public BaseSystem<OnboardingSystem> {
 public:
  static constexpr const char* IS_COMPLETED_KEY = "Vorn.OnboardingSystem.IsCompleted";

  [[nodiscard]] bool IsCompleted() const noexcept { return isCompleted; }
  void SetOnboaringCompleted();

  void OnShowClick(const OnboardingShowClickEvent& event);
  void OnShowSwipe(const OnboardingShowSwipeEvent& event);

  void DeInitialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void OnStart() override;

 private:
  OnboardingHand* Hand();

  bool isCompleted = false;
  engine::Ref<OnboardingHand> onboardingHand;
};

}  // namespace vorn
