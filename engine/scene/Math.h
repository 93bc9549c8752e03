#pragma once
// World coordinates are left-handed: x right, y up, z forward. Euler angles are degrees,
// applied about z, then x, then y (q = qy * qx * qz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 VEC3_RIGHT{1, 0, 0};
inline constexpr Vec3 VEC3_UP{0, 1, 0};
inline constexpr Vec3 VEC3_FORWARD{0, 0, 1};
inline const Quat QUAT_IDENTITY{1, 0, 0, 0};

[[nodiscard]] Quat QuatFromEuler(const Vec3& degrees);
// Angles in [0, 360).
[[nodiscard]] Vec3 EulerFromQuat(const Quat& rotation);
// Rotation whose forward (+z) points along `forward` with `up` as close to up as possible.
[[nodiscard]] Quat LookRotation(const Vec3& forward, const Vec3& up = VEC3_UP);

}  // namespace engine
