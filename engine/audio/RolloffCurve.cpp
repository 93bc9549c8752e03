/*
 * Interpolates between keys found by binary search, which needs them sorted by time; the
 * constructor and AddKey both keep that order.
 */
#include "engine/audio/RolloffCurve.h"

#include <algorithm>

namespace engine {

RolloffCurve::RolloffCurve(std::vector<RolloffKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const RolloffKey& a, const RolloffKey& b) { return a.time < b.time; });
}

RolloffCurve RolloffCurve::Default() { return RolloffCurve({{0, 1, 0, 0}, {1, 0, 0, 0}}); }

void RolloffCurve::AddKey(const RolloffKey& key) {
  // A key with the same time as existing ones goes in after them.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const RolloffKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

float RolloffCurve::Evaluate(float time) const noexcept {
  if (keys_.empty()) return 1.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A time strictly inside the key range has a key on each side, so next and next - 1 both exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const RolloffKey& k) { return t < k.time; });
  const RolloffKey& b = *next;
  const RolloffKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float u = (time - a.time) / span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Tangents are slopes per unit of time while u runs 0..1, hence the factor span. The default
  // curve at 0.25 gives 0.84375.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
         (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
}

}  // namespace engine
