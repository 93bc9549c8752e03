#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"

namespace vorn {

class OnboardingHand;

// The permanent main UI canvas of the UI scene: pop-ups, hand tutorials and feedback are made
// inside its safe-area panel, and it carries the onboarding hand.
class StaticMainCanvas final : public BaseWindow {
 public:
  // Authored.
  engine::Ref<OnboardingHand> onboardingHand;

  // The rect of the first SafeArea among the canvas's children, found on first use; null when
  // there is none.
  [[nodiscard]] engine::RectTransform* SafeAreaRectTransform();
  [[nodiscard]] OnboardingHand* GetOnboardingHand() const { return onboardingHand.Get(); }

 protected:
  void Initialize() override;

 private:
  engine::Ref<engine::RectTransform> safeAreaTransform;
};

}  // namespace vorn
