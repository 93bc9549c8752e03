#pragma once

namespace vorn::FloatExtentions {

// start + (end - start) * value, with value clamped to 0..1 first.
[[nodiscard]] double Lerp(float value, double start, double end);
// Maps value from from1..to1 onto from2..to2, not clamped. An empty source range (from1 equal
// to to1) has no position to map, so it gives from2 instead of dividing by zero.
[[nodiscard]] float Remap(float value, float from1, float to1, float from2, float to2);

}  // namespace vorn::FloatExtentions
