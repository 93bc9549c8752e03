/*
 * Runs the whole figure from one endless tween of a phase going from 0 to 1. Both coordinates are
 * whole turns of a sine, so the end of a lap meets its start without a jump.
 */
#include "game/tutorial/EightSlideHandTutorial.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Tweens.h"

namespace vorn {

void EightSlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (engine::RectTransform* hand = handRectTransform.Get()) hand->SetAnchoredPosition({0, 0});
}

// The engine has no authored animation clips: the figure is a looping tween of its phase,
// x = w·sin(2πt), y = h·sin(4πt).
void EightSlideHandTutorial::PlayTutorialAnimation(bool /*isFirst*/) {
  // A restart must not leave an older figure tween moving the same hand. With a duration of zero
  // or less the hand is still made opaque, but stays where it is.
  KillTweens();
  if (engine::Image* image = handImage.Get()) image->SetAlpha(1);
  engine::RectTransform* hand = handRectTransform.Get();
  if (hand == nullptr || duration <= 0) return;
  const engine::Ref<engine::RectTransform> target(hand);
  const engine::Vec2 size = eightSize;
  static_cast<void>(
      engine::Tweens::Value(
          0, 1, duration,
          [target, size](float phase) {
            engine::RectTransform* rect = target.Get();
            if (rect == nullptr) return;
            const float angle = 2 * std::numbers::pi_v<float> * phase;
            // At phase 0.125 the angle is π/4, so the default size gives x = 180 × 0.707 ≈ 127 and
            // y = 110 × 1 = 110.
            rect->SetAnchoredPosition({size.x * std::sin(angle), size.y * std::sin(2 * angle)});
          })
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1)
          .SetTarget(hand)
          .SetId(Tag()));
}

}  // namespace vorn
