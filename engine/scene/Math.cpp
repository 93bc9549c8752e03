#include "engine/scene/Math.h"

#include <cmath>

namespace engine {
namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, VEC3_UP) * glm::angleAxis(r.x, VEC3_RIGHT) *
         glm::angleAxis(r.z, VEC3_FORWARD);
}

Vec3 EulerFromQuat(const Quat& rotation) {
  // R = Ry * Rx * Rz; the column vectors of R are the rotated axes.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = -m[2][1];  // row 1 of the forward column
  float x, y, z;
  if (std::abs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return QUAT_IDENTITY;
  const Vec3 f = forward / length;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? VEC3_UP : VEC3_RIGHT, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine
