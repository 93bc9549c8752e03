/*
 * Limits a rotation axis by axis, converting each component to degrees, clamping it and converting
 * it back.
 */
#include "game/util/QuaternionExtentions.h"

#include <algorithm>
#include <cmath>

namespace vorn::QuaternionExtentions {

namespace {

float ClampComponent(float component, float w, float minDegrees, float maxDegrees) {
  // Dividing by w gives the tangent of half the angle, so component equal to w means 90 degrees.
  const float degrees = 2.0f * glm::degrees(std::atan(component / w));
  // std::clamp needs minDegrees to be no greater than maxDegrees.
  const float clamped = std::clamp(degrees, minDegrees, maxDegrees);
  return std::tan(glm::radians(clamped) / 2.0f);
}

}  // namespace

engine::Quat ClampRotation(const engine::Quat& rotation, const engine::Vec3& boundsMin,
                           const engine::Vec3& boundsMax) {
  return engine::Quat(1.0f, ClampComponent(rotation.x, rotation.w, boundsMin.x, boundsMax.x),
                      ClampComponent(rotation.y, rotation.w, boundsMin.y, boundsMax.y),
                      ClampComponent(rotation.z, rotation.w, boundsMin.z, boundsMax.z));
}

}  // namespace vorn::QuaternionExtentions
