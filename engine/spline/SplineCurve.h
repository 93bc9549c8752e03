#pragma once
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// How the curve runs through its control points.
enum class SplineType {
  Smooth,  // centripetal Catmull-Rom through the positions (tangent handles are ignored)
  Bezier,  // cubic pieces shaped by each point's handles; a point whose handles lie on it is sharp
  Linear,  // straight pieces
};

enum class TravelDirection { Forward, Backward };

// A control point in world space. The handles are world positions too.
struct SplineControlPoint {
  Vec3 position{0, 0, 0};
  Vec3 inTangent{0, 0, 0};
  Vec3 outTangent{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float size = 1;

  // A sharp point: both handles on the point itself.
  [[nodiscard]] static SplineControlPoint Plain(const Vec3& position) {
    return {position, position, position, {0, 1, 0}, 1};
  }
};

struct SplineSample {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};  // facing along the curve towards parameter 1, up as close to up
};

// A curve through control points, with an arc-length table built whenever the points or the
// type change. Parameters run from 0 at the first point to 1 at the last in proportion to the
// distance along the curve, so travelling a distance is exact up to the table's resolution.
class SplineCurve {
 public:
  // Samples per piece in the arc-length table.
  static constexpr int SAMPLES_PER_PIECE = 48;

  // Replaces all points and rebuilds at once.
  void SetPoints(std::vector<SplineControlPoint> points);
  [[nodiscard]] const std::vector<SplineControlPoint>& Points() const noexcept { return points_; }
  [[nodiscard]] SplineType Type() const noexcept { return type_; }
  void SetType(SplineType type);

  // Length from parameter 0 to 1; 0 with fewer than two distinct points.
  [[nodiscard]] float TotalLength() const noexcept { return length_; }
  // The parameter reached after `distance` from `startParameter` in `direction`, clamped to
  // 0…1 (a negative distance goes the other way).
  [[nodiscard]] float Travel(float startParameter, float distance, TravelDirection direction) const;
  // Position and facing at a parameter (clamped to 0…1). Without points: the origin.
  [[nodiscard]] SplineSample Evaluate(float parameter) const;

 private:
  struct Piece {
    Vec3 b0, b1, b2, b3;  // cubic Bezier
  };

  void Rebuild();
  // Piece and local parameter at a distance along the curve.
  void Locate(float distance, int& piece, float& u) const;
  [[nodiscard]] Vec3 PositionAt(float distance) const;

  std::vector<SplineControlPoint> points_;
  SplineType type_ = SplineType::Smooth;
  std::vector<Piece> pieces_;
  // Distance along the curve at each table sample: piece i, local u = j / SAMPLES_PER_PIECE is
  // entry i * SAMPLES_PER_PIECE + j.
  std::vector<float> table_;
  float length_ = 0;
};

}  // namespace engine
