#pragma once

#include "engine/scene/Math.h"

namespace vorn::QuaternionExtentions {

// Clamps each of the rotation's x, y and z angles (2 * atan(component / w), in degrees) to the
// matching components of the bounds. The result has w = 1 and is not normalised.
[[nodiscard]] engine::Quat ClampRotation(const engine::Quat& rotation,
                                         const engine::Vec3& boundsMin,
                                         const engine::Vec3& boundsMax);

}  // namespace vorn::QuaternionExtentions
