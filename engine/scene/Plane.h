#pragma once
#include <cmath>

#include "engine/scene/Math.h"
#include "engine/scene/Ray.h"

namespace engine {

// The points p with dot(normal, p) + distance == 0; the normal is kept normalised.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(const Vec3& inNormal, const Vec3& inPoint)
      : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
  Plane(const Vec3& inNormal, float inDistance)
      : normal(glm::normalize(inNormal)), distance(inDistance) {}

  // Signed: positive on the side the normal points to.
  [[nodiscard]] float GetDistanceToPoint(const Vec3& point) const {
    return glm::dot(normal, point) + distance;
  }

  // True when the ray meets the plane in front of its origin; `enter` is then the distance
  // along the ray. A ray parallel to the plane gives false with `enter` 0; a plane behind the
  // origin gives false with the (negative) distance back to it.
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float from = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-7f) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
};

}  // namespace engine
