#pragma once
// Internal to engine/tween.

namespace engine {

// Exact at both ends, so that a finished tween holds precisely its end value.
template <class V>
V Lerp(const V& a, const V& b, float f) {
  if (f == 1.0f) return b;
  if (f == 0.0f) return a;
  return a + (b - a) * f;
}

}  // namespace engine
