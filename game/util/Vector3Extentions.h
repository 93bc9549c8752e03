/*
 * Converts and edits 3D vectors by returning new values, leaving the argument unchanged.
 */
#pragma once

#include "engine/scene/Math.h"

namespace vorn::Vector3Extentions {

[[nodiscard]] inline engine::Vec2 GetVector2AsXY(const engine::Vec3& v) { return {v.x, v.y}; }
// The vector's z becomes the result's y, so (1, 2, 3) gives (1, 3) and the height is dropped.
[[nodiscard]] inline engine::Vec2 GetVector2AsXZ(const engine::Vec3& v) { return {v.x, v.z}; }
[[nodiscard]] inline engine::Vec3 ZeroX(const engine::Vec3& v) { return {0.0f, v.y, v.z}; }
[[nodiscard]] inline engine::Vec3 ZeroY(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }
[[nodiscard]] inline engine::Vec3 ZeroZ(const engine::Vec3& v) { return {v.x, v.y, 0.0f}; }
// The setters replace one component and copy the other two, so the result must be used.
[[nodiscard]] inline engine::Vec3 SetX(const engine::Vec3& v, float x) { return {x, v.y, v.z}; }
[[nodiscard]] inline engine::Vec3 SetY(const engine::Vec3& v, float y) { return {v.x, y, v.z}; }
[[nodiscard]] inline engine::Vec3 SetZ(const engine::Vec3& v, float z) { return {v.x, v.y, z}; }

}  // namespace vorn::Vector3Extentions
