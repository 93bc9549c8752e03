#pragma once

#include "engine/audio/AudioRolloff.h"
#include "engine/tween/AnimationCurve.h"

namespace vorn {

// How a positional sound falls off with distance.
class ThreeDSoundSettings {
 public:
  float dopplerLevel = 1;
  float spread = 0;  // degrees
  engine::AudioRolloffMode volumeRolloff = engine::AudioRolloffMode::Custom;
  float distanceMin = 1;
  float distanceMax = 500;
  // Volume over distance / distanceMax: full at the source, silent at the maximum distance.
  engine::AnimationCurve distanceCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);

  [[nodiscard]] float DopplerLevel() const noexcept { return dopplerLevel; }
  [[nodiscard]] float Spread() const noexcept { return spread; }
  [[nodiscard]] engine::AudioRolloffMode VolumeRolloff() const noexcept { return volumeRolloff; }
  [[nodiscard]] float DistanceMin() const noexcept { return distanceMin; }
  [[nodiscard]] float DistanceMax() const noexcept { return distanceMax; }
  [[nodiscard]] const engine::AnimationCurve& DistanceCurve() const noexcept {
    return distanceCurve;
  }
};

}  // namespace vorn
