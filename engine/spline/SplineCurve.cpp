/*
 * Turns control points into cubic Bezier pieces and measures them, so that callers can address the
 * curve by distance instead of by each piece's own parameter. Changing the points or type runs
 * Rebuild, which refills pieces_, table_ and length_ together; the queries rely on those three
 * agreeing. Evaluate scales its parameter to a distance, Locate finds the piece and local
 * parameter through the table, and the Bezier helpers give position and direction.
 */
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Closer points than this are one point to the smooth and linear curves.
constexpr float MIN_POINT_GAP = 1e-5f;

Vec3 BezierPoint(const Vec3& b0, const Vec3& b1, const Vec3& b2, const Vec3& b3, float u) {
  const float v = 1 - u;
  return v * v * v * b0 + 3 * v * v * u * b1 + 3 * v * u * u * b2 + u * u * u * b3;
}

Vec3 BezierDerivative(const Vec3& b0, const Vec3& b1, const Vec3& b2, const Vec3& b3, float u) {
  const float v = 1 - u;
  return 3 * v * v * (b1 - b0) + 6 * v * u * (b2 - b1) + 3 * u * u * (b3 - b2);
}

}  // namespace

void SplineCurve::SetPoints(std::vector<SplineControlPoint> points) {
  points_ = std::move(points);
  Rebuild();
}

void SplineCurve::SetType(SplineType type) {
  type_ = type;
  Rebuild();
}

void SplineCurve::Rebuild() {
  pieces_.clear();
  if (type_ == SplineType::Bezier) {
    for (std::size_t i = 1; i < points_.size(); ++i)
      pieces_.push_back({points_[i - 1].position, points_[i - 1].outTangent, points_[i].inTangent,
                         points_[i].position});
  } else {
    std::vector<Vec3> p;
    // Each point is compared with the last one kept, so consecutive kept points are distinct and
    // the divisions below never see a zero interval. The filtering works on a local copy: points_
    // stays whole for Points() and for a later switch to Bezier.
    for (const SplineControlPoint& point : points_)
      if (p.empty() || glm::length(point.position - p.back()) > MIN_POINT_GAP)
        p.push_back(point.position);
    for (std::size_t i = 1; i < p.size(); ++i) {
      const Vec3 p1 = p[i - 1], p2 = p[i];
      if (type_ == SplineType::Linear) {
        // Inner points at the thirds make the derivative constant, so u advances evenly with
        // distance.
        pieces_.push_back({p1, glm::mix(p1, p2, 1.0f / 3), glm::mix(p1, p2, 2.0f / 3), p2});
        continue;
      }
      // Centripetal Catmull-Rom as a Hermite piece; the ends are extended by reflection.
      const Vec3 p0 = i >= 2 ? p[i - 2] : 2.0f * p1 - p2;
      // Reflection makes the missing neighbour as far away as the real one. With only two points
      // both tangents become p2 - p1, giving a straight line.
      const Vec3 p3 = i + 1 < p.size() ? p[i + 1] : 2.0f * p2 - p1;
      // Centripetal spacing: each knot interval is the square root of the distance between its
      // points.
      const float d0 = std::sqrt(glm::length(p1 - p0));
      const float d1 = std::sqrt(glm::length(p2 - p1));
      const float d2 = std::sqrt(glm::length(p3 - p2));
      const Vec3 m1 = d1 * ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1);
      const Vec3 m2 = d1 * ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2);
      // A Hermite tangent is three times the offset to the neighbouring Bezier point, hence the
      // thirds.
      pieces_.push_back({p1, p1 + m1 / 3.0f, p2 - m2 / 3.0f, p2});
    }
  }

  // Neighbouring pieces share an entry: two pieces need 97, and entry 48 is both the end of piece
  // 0 and the start of piece 1. Without pieces a single zero remains.
  table_.assign(pieces_.size() * SAMPLES_PER_PIECE + 1, 0.0f);
  float total = 0;
  Vec3 previous = pieces_.empty() ? Vec3(0) : pieces_[0].b0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& c = pieces_[i];
    for (int j = 1; j <= SAMPLES_PER_PIECE; ++j) {
      const Vec3 q = BezierPoint(c.b0, c.b1, c.b2, c.b3, static_cast<float>(j) / SAMPLES_PER_PIECE);
      total += glm::length(q - previous);
      previous = q;
      table_[i * SAMPLES_PER_PIECE + static_cast<std::size_t>(j)] = total;
    }
  }
  length_ = total;
}

// Needs at least one piece, because it reads the entry before the one found; Evaluate returns
// early when there are none.
void SplineCurve::Locate(float distance, int& piece, float& u) const {
  const float s = std::clamp(distance, 0.0f, length_);
  // First sample at or beyond s; the answer lies between it and the one before.
  auto it = std::lower_bound(table_.begin() + 1, table_.end(), s);
  if (it == table_.end()) --it;
  const auto k = static_cast<int>(it - table_.begin());
  const float before = table_[static_cast<std::size_t>(k - 1)], after = *it;
  // Equal entries arise at distance 0 when the curve begins with a stretch of no length; the guard
  // avoids 0/0.
  const float f = after > before ? (s - before) / (after - before) : 0.0f;
  piece = (k - 1) / SAMPLES_PER_PIECE;
  // k = 49 with f = 0.5 gives piece 1 and u = 0.5 / 48.
  u = (static_cast<float>((k - 1) % SAMPLES_PER_PIECE) + f) / SAMPLES_PER_PIECE;
}

Vec3 SplineCurve::PositionAt(float distance) const {
  int piece;
  float u;
  Locate(distance, piece, u);
  const Piece& c = pieces_[static_cast<std::size_t>(piece)];
  return BezierPoint(c.b0, c.b1, c.b2, c.b3, u);
}

float SplineCurve::Travel(float startParameter, float distance, TravelDirection direction) const {
  const float start = std::clamp(startParameter, 0.0f, 1.0f);
  // A curve without length cannot turn a distance into a parameter. Otherwise 5 units along a
  // length of 20 move the parameter by 0.25.
  if (length_ <= 0) return start;
  const float step = direction == TravelDirection::Forward ? distance : -distance;
  return std::clamp(start + step / length_, 0.0f, 1.0f);
}

SplineSample SplineCurve::Evaluate(float parameter) const {
  if (pieces_.empty()) {
    return {points_.empty() ? Vec3(0) : points_.front().position, QUAT_IDENTITY};
  }
  const float s = std::clamp(parameter, 0.0f, 1.0f) * length_;
  int piece;
  float u;
  Locate(s, piece, u);
  const Piece& c = pieces_[static_cast<std::size_t>(piece)];
  SplineSample sample;
  sample.position = BezierPoint(c.b0, c.b1, c.b2, c.b3, u);
  Vec3 tangent = BezierDerivative(c.b0, c.b1, c.b2, c.b3, u);
  if (glm::length(tangent) < 1e-4f) {
    // Handles on the points stop the piece at its ends: take the direction of travel there.
    const float h = std::min(0.01f, 0.5f * length_);
    // Points either side of s give the direction; at the curve's ends the clamping makes this
    // one-sided.
    tangent = PositionAt(std::min(s + h, length_)) - PositionAt(std::max(s - h, 0.0f));
  }
  sample.rotation = LookRotation(tangent);
  return sample;
}

}  // namespace engine
