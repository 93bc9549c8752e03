#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"

namespace vorn {

class OnboardingHand;
class OnboardingShowClickEvent;
class OnboardingShowSwipeEvent;

// Turns the two onboarding events into calls on the onboarding hand, hides the hand when
// onboarding is done and remembers, across runs, that it is. Show requests are honoured after
// completion too. A request is carried out late in its frame: a car asks for its hint as it is
// spawned, before the level has pointed the camera at the board, and the points are carried onto
// the canvas through the camera.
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
  void OnLateUpdate() override;

 private:
  OnboardingHand* Hand();

  std::function<void(OnboardingHand&)> pendingRequest;
  bool isCompleted = false;
  engine::Ref<OnboardingHand> onboardingHand;
};

}  // namespace vorn
