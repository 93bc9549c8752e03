#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

// A curve owned by a game object. Its control points are in world space, so moving the object
// (for example along the curve itself) does not move the curve.
class Spline final : public Component {
 public:
  // Replaces all control points and rebuilds at once.
  void SetPoints(std::vector<SplineControlPoint> points) { curve_.SetPoints(std::move(points)); }
  [[nodiscard]] const std::vector<SplineControlPoint>& Points() const noexcept {
    return curve_.Points();
  }
  [[nodiscard]] SplineType Type() const noexcept { return curve_.Type(); }
  void SetType(SplineType type) { curve_.SetType(type); }

  [[nodiscard]] float TotalLength() const noexcept { return curve_.TotalLength(); }
  [[nodiscard]] float Travel(float startParameter, float distance,
                             TravelDirection direction) const {
    return curve_.Travel(startParameter, distance, direction);
  }
  [[nodiscard]] SplineSample Evaluate(float parameter) const { return curve_.Evaluate(parameter); }

 private:
  SplineCurve curve_;
};

}  // namespace engine
