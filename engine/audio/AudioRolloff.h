#pragma once
#include "engine/tween/AnimationCurve.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Volume factor (0..1) of a 3D sound heard at `distance`:
//   Logarithmic  1 up to minDistance, then minDistance / distance, held at its value at maxDistance
//   Linear       1 up to minDistance, falling in a straight line to 0 at maxDistance
//   Custom       `curve` at distance / maxDistance, clamped to 0..1
[[nodiscard]] float RolloffGain(AudioRolloffMode mode, const AnimationCurve& curve,
                                float minDistance, float maxDistance, float distance) noexcept;

}  // namespace engine
