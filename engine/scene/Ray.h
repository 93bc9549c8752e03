#pragma once

#include "engine/scene/Math.h"

namespace engine {

// A half-line: an origin and a unit direction (normalised on construction; a zero direction
// stays zero).
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{VEC3_FORWARD};

  Ray() = default;
  Ray(const Vec3& rayOrigin, const Vec3& rayDirection)
      : origin(rayOrigin),
        direction(glm::dot(rayDirection, rayDirection) > 0.0f ? glm::normalize(rayDirection)
                                                              : rayDirection) {}

  [[nodiscard]] Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
