#pragma once
#include "engine/scene/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the minimum corner (bottom-left in screen space).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  [[nodiscard]] constexpr Vec2 Min() const { return {x, y}; }
  [[nodiscard]] constexpr Vec2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vec2 Size() const { return {width, height}; }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two touching rects is in both.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
