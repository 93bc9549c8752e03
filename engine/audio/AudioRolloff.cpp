/*
 * Maps a distance to a volume factor with a separate formula for each mode, counting negative
 * distances as 0.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>

namespace engine {

float RolloffGain(AudioRolloffMode mode, const AnimationCurve& curve, float minDistance,
                  float maxDistance, float distance) noexcept {
  distance = std::max(distance, 0.0f);
  switch (mode) {
    case AudioRolloffMode::Logarithmic: {
      if (distance <= minDistance) return 1.0f;
      if (minDistance <= 0) return 0.0f;
      // With distances 1 and 500, a sound at 4 gets 0.25.
      return minDistance / std::min(distance, std::max(maxDistance, minDistance));
    }
    case AudioRolloffMode::Linear:
      if (distance <= minDistance) return 1.0f;
      // A maxDistance at or below minDistance ends here, so the division below has a positive
      // span.
      if (distance >= maxDistance) return 0.0f;
      return (maxDistance - distance) / (maxDistance - minDistance);
    case AudioRolloffMode::Custom: {
      const float t = maxDistance > 0 ? distance / maxDistance : 1.0f;
      return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
    }
  }
  return 1.0f;
}

}  // namespace engine
