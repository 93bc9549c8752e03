#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Edge pairs closer to parallel than this give no axis of their own.
constexpr double MIN_CROSS_LENGTH = 1e-6;
// Motion this small along an axis counts as none.
constexpr double MIN_AXIS_SPEED = 1e-12;

// Walks the candidate separating axes of two boxes, face normals first, calling
// visit(axis, sum of the projected half extents, length of the axis) until it returns false.
// Edge-pair axes come unnormalised (radius scaled alike): comparisons of projections are
// scale-free, only the contact tolerance must be scaled by the length. Parallel edge pairs give
// no axis. Returns false when a visit stopped the walk.
template <class Visit>
bool ForEachAxis(const OrientedBox& a, const OrientedBox& b, Visit&& visit) {
  double r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]);
    }
  const glm::dvec3& ha = a.halfExtents;
  const glm::dvec3& hb = b.halfExtents;
  for (int i = 0; i < 3; ++i)
    if (!visit(a.axes[i], ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2],
               1.0))
      return false;
  for (int j = 0; j < 3; ++j)
    if (!visit(b.axes[j], hb[j] + ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j],
               1.0))
      return false;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const glm::dvec3 axis = glm::cross(a.axes[i], b.axes[j]);
      const double length = glm::length(axis);
      if (length < MIN_CROSS_LENGTH) continue;
      // Projections of the other axes on a_i x b_j, from the dot products.
      const double radius =
          ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (!visit(axis, radius, length)) return false;
    }
  }
  return true;
}

}  // namespace

OrientedBox OrientedBox::From(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  OrientedBox box;
  box.center = glm::dvec3(center);
  box.halfExtents = glm::abs(glm::dvec3(halfExtents));
  // The rotated unit axes (columns of the rotation matrix) of the normalised quaternion.
  double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  const double norm = x * x + y * y + z * z + w * w;
  if (!(norm > 0)) return box;
  const double scale = 1.0 / std::sqrt(norm);
  x *= scale;
  y *= scale;
  z *= scale;
  w *= scale;
  box.axes[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
  box.axes[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  box.axes[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  return box;
}

void OrientedBox::Bounds(glm::dvec3& min, glm::dvec3& max) const {
  glm::dvec3 reach{0.0};
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * halfExtents[i];
  min = center - reach;
  max = center + reach;
}

glm::dvec3 OrientedBox::ClosestPoint(const glm::dvec3& p) const {
  const glm::dvec3 offset = p - center;
  glm::dvec3 result = center;
  for (int i = 0; i < 3; ++i)
    result += axes[i] * glm::clamp(glm::dot(offset, axes[i]), -halfExtents[i], halfExtents[i]);
  return result;
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  const glm::dvec3 t = b.center - a.center;
  return ForEachAxis(a, b, [&t](const glm::dvec3& axis, double radius, double length) {
    return std::abs(glm::dot(t, axis)) < radius - CONTACT_TOLERANCE * length;
  });
}

std::optional<SweepContact> SweepBox(const OrientedBox& moving, const glm::dvec3& direction,
                                     double distance, const OrientedBox& target) {
  // Boxes that already overlap need no sweep (and the overlap test needs no divisions).
  if (BoxesOverlap(moving, target)) return SweepContact{0.0, true, -direction};
  const glm::dvec3 t = target.center - moving.center;
  // (lo, hi): travel in which the boxes overlap by more than the tolerance on every axis so far,
  // cut to the cast.
  double lo = -INF, hi = INF;
  // Travel at which the last axis closes without tolerance: the exact first touch.
  double entry = -INF;
  glm::dvec3 normal = -direction;
  double normalLength = 1;
  auto axisCloses = [&](const glm::dvec3& axis, double radius, double length) {
    const double d = glm::dot(t, axis);
    const double v = glm::dot(direction, axis);
    const double inner = radius - CONTACT_TOLERANCE * length;
    if (std::abs(v) < MIN_AXIS_SPEED * length) return std::abs(d) < inner;
    const double inverse = 1.0 / v;
    const double a = (d - inner) * inverse, b = (d + inner) * inverse;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
    if (lo >= hi || lo >= distance || hi <= 0) return false;
    const double touch = std::min((d - radius) * inverse, (d + radius) * inverse);
    if (touch > entry) {
      entry = touch;
      normal = v > 0 ? -axis : axis;
      normalLength = length;
    }
    return true;
  };
  if (!ForEachAxis(moving, target, axisCloses)) return std::nullopt;
  normal /= normalLength;
  SweepContact contact;
  contact.startsInside = lo < 0;
  contact.distance = contact.startsInside ? 0.0 : std::max(entry, 0.0);
  contact.normal = contact.startsInside ? -direction : normal;
  return contact;
}

std::optional<RayContact> RayBox(const glm::dvec3& origin, const glm::dvec3& direction,
                                 double maxDistance, const OrientedBox& box) {
  const glm::dvec3 offset = origin - box.center;
  double enter = -INF, exit = INF;
  glm::dvec3 normal{0.0};
  for (int i = 0; i < 3; ++i) {
    const double o = glm::dot(offset, box.axes[i]);
    const double v = glm::dot(direction, box.axes[i]);
    const double h = box.halfExtents[i];
    if (std::abs(v) < MIN_AXIS_SPEED) {
      if (std::abs(o) >= h) return std::nullopt;
      continue;
    }
    const double a = (-h - o) / v, b = (h - o) / v;
    const double near = std::min(a, b);
    if (near > enter) {
      enter = near;
      normal = v > 0 ? -box.axes[i] : box.axes[i];
    }
    exit = std::min(exit, std::max(a, b));
  }
  if (enter >= exit || enter < 0 || enter > maxDistance) return std::nullopt;
  return RayContact{enter, normal};
}

}  // namespace engine
