#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace vorn {

// The tap loop the tap tutorial and the onboarding hand share: after `pause`, the hand fades
// in, presses (scale 0.8 over duration) and releases while the ring spreads (0.8 × duration),
// then fades out. The ring fades in as the press ends and out when it has spread, in tweens of
// their own; everything else is one sequence tagged `tag`.
struct TapLoop {
  struct Parts {
    engine::Image* handImage;
    engine::RectTransform* handRect;
    engine::Image* tapImage;
    engine::RectTransform* tapRect;
    float duration;
    engine::Ease ease;
    engine::TweenId tag;
  };

  // Sets the ring's scale to 0 and starts the loop; `onComplete` runs when it ends.
  static void Play(const Parts& parts, float pause, std::function<void()> onComplete);
};

}  // namespace vorn
