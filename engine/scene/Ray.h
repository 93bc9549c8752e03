#pragma once
#include "engine/scene/Math.h"

namespace engine {

// A half-line in world space. The direction is kept normalised.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Ray() = default;
  Ray(const Vec3& from, const Vec3& towards)
      : origin(from), direction(glm::length(towards) > 0 ? glm::normalize(towards) : towards) {}

  [[nodiscard]] Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
