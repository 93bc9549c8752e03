#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Edge pairs closer to parallel than this give no axis of their own.
constexpr double MIN_CROSS_LENGTH = 1e-6;
// Motion this small along an axis counts as none.
constexpr double MIN_AXIS_SPEED = 1e-12;

struct Axis {
  glm::dvec3 direction;  // unit
  double radius;         // sum of both boxes' projected half extents
};

double ProjectedRadius(const OrientedBox& box, const glm::dvec3& axis) {
  return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// The candidate separating axes of two boxes; returns how many were written.
int SeparatingAxes(const OrientedBox& a, const OrientedBox& b, Axis (&out)[15]) {
  int n = 0;
  for (const glm::dvec3& axis : a.axes)
    out[n++] = {axis, ProjectedRadius(a, axis) + ProjectedRadius(b, axis)};
  for (const glm::dvec3& axis : b.axes)
    out[n++] = {axis, ProjectedRadius(a, axis) + ProjectedRadius(b, axis)};
  for (const glm::dvec3& ea : a.axes)
    for (const glm::dvec3& eb : b.axes) {
      glm::dvec3 axis = glm::cross(ea, eb);
      const double length = glm::length(axis);
      if (length < MIN_CROSS_LENGTH) continue;
      axis /= length;
      out[n++] = {axis, ProjectedRadius(a, axis) + ProjectedRadius(b, axis)};
    }
  return n;
}

}  // namespace

OrientedBox OrientedBox::From(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  OrientedBox box;
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  box.center = glm::dvec3(center);
  for (int i = 0; i < 3; ++i) box.axes[i] = glm::normalize(m[i]);
  box.halfExtents = glm::abs(glm::dvec3(halfExtents));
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
  Axis axes[15];
  const int n = SeparatingAxes(a, b, axes);
  const glm::dvec3 t = b.center - a.center;
  for (int i = 0; i < n; ++i)
    if (std::abs(glm::dot(t, axes[i].direction)) >= axes[i].radius - CONTACT_TOLERANCE)
      return false;
  return true;
}

std::optional<SweepContact> SweepBox(const OrientedBox& moving, const glm::dvec3& direction,
                                     double distance, const OrientedBox& target) {
  Axis axes[15];
  const int n = SeparatingAxes(moving, target, axes);
  const glm::dvec3 t = target.center - moving.center;
  // [lo, hi]: travel in which the boxes overlap by more than the tolerance on every axis.
  double lo = -INF, hi = INF;
  // Travel at which the last axis closes without tolerance: the exact first touch.
  double entry = -INF;
  glm::dvec3 normal = -direction;
  for (int i = 0; i < n; ++i) {
    const glm::dvec3& axis = axes[i].direction;
    const double d = glm::dot(t, axis);
    const double v = glm::dot(direction, axis);
    const double inner = axes[i].radius - CONTACT_TOLERANCE;
    if (std::abs(v) < MIN_AXIS_SPEED) {
      if (std::abs(d) >= inner) return std::nullopt;
      continue;
    }
    const double a = (d - inner) / v, b = (d + inner) / v;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
    if (lo >= hi) return std::nullopt;
    const double touch = std::min((d - axes[i].radius) / v, (d + axes[i].radius) / v);
    if (touch > entry) {
      entry = touch;
      normal = v > 0 ? -axis : axis;
    }
  }
  if (lo >= distance || hi <= 0) return std::nullopt;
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
