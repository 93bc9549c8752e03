#pragma once

#include <algorithm>

#include "engine/scene/Math.h"

namespace vorn::Vector2Extentions {

[[nodiscard]] inline engine::Vec3 GetVector3AsXY(const engine::Vec2& v) { return {v.x, v.y, 0.0f}; }
[[nodiscard]] inline engine::Vec3 GetVector3AsXZ(const engine::Vec2& v) { return {v.x, 0.0f, v.y}; }
[[nodiscard]] inline float GetMin(const engine::Vec2& v) { return std::min(v.x, v.y); }
[[nodiscard]] inline float GetMax(const engine::Vec2& v) { return std::max(v.x, v.y); }
// True when value lies between x and y (both ends included, either order).
[[nodiscard]] inline bool IsInBetween(const engine::Vec2& v, float value) {
  return GetMin(v) <= value && value <= GetMax(v);
}

}  // namespace vorn::Vector2Extentions
