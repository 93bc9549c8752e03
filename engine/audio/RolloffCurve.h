#pragma once
#include <vector>

namespace engine {

struct RolloffKey {
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) arriving at and leaving the key.
  float inTangent = 0;
  float outTangent = 0;
};

// Volume over normalised distance for custom rolloff: keys joined by cubic Hermite segments,
// held flat before the first key and after the last.
class RolloffCurve {
 public:
  RolloffCurve() = default;
  // Sorted by time on the way in.
  explicit RolloffCurve(std::vector<RolloffKey> keys);
  // Full volume at 0 easing to silence at 1, flat at both ends.
  [[nodiscard]] static RolloffCurve Default();

  void AddKey(const RolloffKey& key);
  [[nodiscard]] const std::vector<RolloffKey>& Keys() const noexcept { return keys_; }
  // An empty curve reads 1 everywhere (no attenuation).
  [[nodiscard]] float Evaluate(float time) const noexcept;

 private:
  std::vector<RolloffKey> keys_;
};

}  // namespace engine
