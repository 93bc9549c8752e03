#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/Math.h"

namespace engine {

// A box in world space: centre, three orthonormal axes and the half extent along each. The exact
// queries work in double precision so that touching boxes stay touching under rotation.
struct OrientedBox {
  glm::dvec3 center{0.0};
  glm::dvec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::dvec3 halfExtents{0.0};

  [[nodiscard]] static OrientedBox From(const Vec3& center, const Vec3& halfExtents,
                                        const Quat& rotation);
  // Smallest world-axis box holding this one.
  void Bounds(glm::dvec3& min, glm::dvec3& max) const;
  // The point of this box nearest to `p` (p itself when inside).
  [[nodiscard]] glm::dvec3 ClosestPoint(const glm::dvec3& p) const;
};

// Boxes overlap only when they reach into each other by more than this on every separating axis:
// boxes that touch at a face, an edge or a corner do not overlap.
inline constexpr double CONTACT_TOLERANCE = 1e-6;

// Separating-axis test over the 15 axes (3 + 3 face normals, 9 edge pairs; parallel edge pairs
// give no axis and are covered by the face normals).
[[nodiscard]] bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

struct SweepContact {
  double distance = 0;  // along the cast, 0 when the boxes overlap at the start
  bool startsInside = false;
  glm::dvec3 normal{0.0};  // of the first contact, pointing back at the moving box
};

// First contact of box `moving` swept by `distance` along the unit vector `direction` with the
// static box `target`. Every axis gives an open interval of travel in which the projections
// overlap; the boxes overlap where all intervals do. No contact when that intersection is empty
// within [0, distance] — a box that only grazes a face or stops exactly at touching is no hit.
[[nodiscard]] std::optional<SweepContact> SweepBox(const OrientedBox& moving,
                                                   const glm::dvec3& direction, double distance,
                                                   const OrientedBox& target);

struct RayContact {
  double distance = 0;
  glm::dvec3 normal{0.0};
};

// Entry of a ray (unit direction) into a box within maxDistance. A ray that starts inside the
// box, or only grazes its surface, does not hit it: rays hit boxes from the outside.
[[nodiscard]] std::optional<RayContact> RayBox(const glm::dvec3& origin,
                                               const glm::dvec3& direction, double maxDistance,
                                               const OrientedBox& box);

}  // namespace engine
