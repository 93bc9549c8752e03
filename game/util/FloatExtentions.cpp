/*
 * Interpolates and remaps single numbers by straight-line arithmetic, keeping no state.
 */
#include "game/util/FloatExtentions.h"

#include <algorithm>

namespace vorn::FloatExtentions {

double Lerp(float value, double start, double end) {
  const double t = std::clamp(static_cast<double>(value), 0.0, 1.0);
  return start + (end - start) * t;
}

float Remap(float value, float from1, float to1, float from2, float to2) {
  if (from1 == to1) return from2;
  // Remapping 5 from 0..10 onto 100..200 gives 0.5 * 100 + 100 = 150.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace vorn::FloatExtentions
