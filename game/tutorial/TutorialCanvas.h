#pragma once

namespace engine {
class RectTransform;
}

namespace vorn {

class OnboardingHand;

// Where the tutorials live on the main static canvas of the UI scene.
struct TutorialCanvas {
  // The canvas's safe-area rect, else the canvas's own rect; null without a canvas.
  [[nodiscard]] static engine::RectTransform* SafeArea();
  // The onboarding hand on the canvas, inactive ones included; null when there is none.
  [[nodiscard]] static OnboardingHand* Hand();
};

}  // namespace vorn
