#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<SplineControlPoint> Plain(std::initializer_list<Vec3> positions) {
  std::vector<SplineControlPoint> points;
  for (const Vec3& p : positions) points.push_back(SplineControlPoint::Plain(p));
  return points;
}

SplineCurve Curve(SplineType type, std::vector<SplineControlPoint> points) {
  SplineCurve curve;
  curve.SetType(type);
  curve.SetPoints(std::move(points));
  return curve;
}

Vec3 Facing(const SplineSample& s) { return s.rotation * VEC3_FORWARD; }

// Length of the curve measured from many evaluated points, independent of the table.
float PolylineLength(const SplineCurve& curve, int steps) {
  float total = 0;
  Vec3 previous = curve.Evaluate(0).position;
  for (int i = 1; i <= steps; ++i) {
    const Vec3 p = curve.Evaluate(static_cast<float>(i) / steps).position;
    total += glm::length(p - previous);
    previous = p;
  }
  return total;
}

const std::initializer_list<Vec3> L_PATH = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}};

}  // namespace

TEST(SplineCurveTest, SharpCornersMeasureTheLegs) {
  for (SplineType type : {SplineType::Linear, SplineType::Bezier}) {
    SCOPED_TRACE(static_cast<int>(type));
    const SplineCurve curve = Curve(type, Plain(L_PATH));
    EXPECT_NEAR(curve.TotalLength(), 10, 0.01);
    // Parameters follow the distance: halfway is the corner.
    const SplineSample corner = curve.Evaluate(0.5f);
    EXPECT_NEAR(glm::length(corner.position - Vec3(0, 0, 5)), 0, 0.01);
    const SplineSample onFirstLeg = curve.Evaluate(0.25f);
    EXPECT_NEAR(glm::length(onFirstLeg.position - Vec3(0, 0, 2.5f)), 0, 0.01);
    EXPECT_NEAR(glm::length(Facing(onFirstLeg) - VEC3_FORWARD), 0, 1e-3);
    const SplineSample onSecondLeg = curve.Evaluate(0.8f);
    EXPECT_NEAR(glm::length(onSecondLeg.position - Vec3(3, 0, 5)), 0, 0.01);
    EXPECT_NEAR(glm::length(Facing(onSecondLeg) - VEC3_RIGHT), 0, 1e-3);
    // Facing at the ends points along the curve, even with the handles on the points.
    EXPECT_NEAR(glm::length(Facing(curve.Evaluate(0)) - VEC3_FORWARD), 0, 1e-3);
    EXPECT_NEAR(glm::length(Facing(curve.Evaluate(1)) - VEC3_RIGHT), 0, 1e-3);
  }
}

TEST(SplineCurveTest, SmoothCornerRoundsAndTheTableIsAccurate) {
  const SplineCurve curve = Curve(SplineType::Smooth, Plain(L_PATH));
  // Passing through the corner point without a kink bulges a little beyond the legs.
  EXPECT_GT(curve.TotalLength(), 10.05f);
  EXPECT_LT(curve.TotalLength(), 11);
  // The curve passes through its points.
  EXPECT_NEAR(glm::length(curve.Evaluate(0).position - Vec3(0, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::length(curve.Evaluate(1).position - Vec3(5, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::length(curve.Evaluate(0.5f).position - Vec3(0, 0, 5)), 0, 0.05);
  EXPECT_NEAR(PolylineLength(curve, 4000), curve.TotalLength(), 0.01 * curve.TotalLength());
  // Equal steps of parameter are equal steps of distance, to 1%.
  const int steps = 50;
  const float expected = curve.TotalLength() / steps;
  for (int i = 1; i <= steps; ++i) {
    const float a = static_cast<float>(i - 1) / steps, b = static_cast<float>(i) / steps;
    const float step = glm::length(curve.Evaluate(b).position - curve.Evaluate(a).position);
    EXPECT_NEAR(step, expected, 0.01f * expected) << "step " << i;
  }
  // Facing follows the curve: along the first leg at the start, along the second at the end,
  // diagonal at the corner.
  EXPECT_NEAR(glm::length(Facing(curve.Evaluate(0)) - VEC3_FORWARD), 0, 1e-3);
  EXPECT_NEAR(glm::length(Facing(curve.Evaluate(1)) - VEC3_RIGHT), 0, 1e-3);
  EXPECT_NEAR(glm::dot(Facing(curve.Evaluate(0.5f)), glm::normalize(Vec3(1, 0, 1))), 1, 0.01);
}

TEST(SplineCurveTest, BezierHandlesShapeTheCurve) {
  // Handles in line through the corner round it; on the points they leave it sharp.
  std::vector<SplineControlPoint> points = Plain(L_PATH);
  points[1].inTangent = {-1, 0, 4};
  points[1].outTangent = {1, 0, 6};
  const SplineCurve rounded = Curve(SplineType::Bezier, points);
  EXPECT_GT(std::abs(rounded.TotalLength() - 10), 0.05f);
  // Half way the curve is at the corner point, facing along the handles.
  const SplineSample corner = rounded.Evaluate(0.5f);
  EXPECT_NEAR(glm::length(corner.position - Vec3(0, 0, 5)), 0, 0.01);
  EXPECT_NEAR(glm::dot(Facing(corner), glm::normalize(Vec3(1, 0, 1))), 1, 1e-3);
  EXPECT_NEAR(PolylineLength(rounded, 4000), rounded.TotalLength(), 0.01 * rounded.TotalLength());
}

TEST(SplineCurveTest, TravelForwardsAndBackwardsClamps) {
  const SplineCurve curve = Curve(SplineType::Linear, Plain(L_PATH));
  struct Case {
    float start, distance;
    TravelDirection direction;
    float reached;
  } cases[] = {
      {0, 2.5f, TravelDirection::Forward, 0.25f},     {0.25f, 5, TravelDirection::Forward, 0.75f},
      {1, 2.5f, TravelDirection::Backward, 0.75f},    {0.5f, 5, TravelDirection::Backward, 0},
      {0.9f, 5, TravelDirection::Forward, 1},         {0.1f, 50, TravelDirection::Backward, 0},
      {0.5f, -2.5f, TravelDirection::Forward, 0.25f}, {-3, 2.5f, TravelDirection::Forward, 0.25f},
      {7, 2.5f, TravelDirection::Backward, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.distance);
    EXPECT_NEAR(curve.Travel(c.start, c.distance, c.direction), c.reached, 1e-5);
  }
  // Backwards from the end: the car faces the way the curve runs, towards parameter 1.
  const SplineSample s = curve.Evaluate(curve.Travel(1, 1, TravelDirection::Backward));
  EXPECT_NEAR(glm::length(s.position - Vec3(4, 0, 5)), 0, 0.01);
  EXPECT_NEAR(glm::length(Facing(s) - VEC3_RIGHT), 0, 1e-3);
  // Out-of-range parameters evaluate at the ends.
  EXPECT_NEAR(glm::length(curve.Evaluate(-1).position - Vec3(0, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(curve.Evaluate(2).position - Vec3(5, 0, 5)), 0, 1e-5);
}

TEST(SplineCurveTest, TwoPointsAndDegenerateInput) {
  for (SplineType type : {SplineType::Smooth, SplineType::Bezier, SplineType::Linear}) {
    SCOPED_TRACE(static_cast<int>(type));
    const SplineCurve line = Curve(type, Plain({{1, 0, 1}, {1, 0, -3}}));
    EXPECT_NEAR(line.TotalLength(), 4, 0.01);
    EXPECT_NEAR(glm::length(line.Evaluate(0.5f).position - Vec3(1, 0, -1)), 0, 0.01);
    EXPECT_NEAR(glm::length(Facing(line.Evaluate(0.5f)) - Vec3(0, 0, -1)), 0, 1e-3);

    // Repeated points add nothing (the smooth curve would divide by their zero gap).
    const SplineCurve repeated = Curve(type, Plain({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}}));
    EXPECT_NEAR(repeated.TotalLength(), 2, 0.01);
    EXPECT_FALSE(std::isnan(repeated.Evaluate(0.3f).position.z));

    const SplineCurve single = Curve(type, Plain({{2, 0, 2}}));
    EXPECT_EQ(single.TotalLength(), 0);
    EXPECT_EQ(single.Evaluate(0.5f).position, Vec3(2, 0, 2));
    EXPECT_EQ(single.Travel(0.4f, 3, TravelDirection::Forward), 0.4f);
    EXPECT_EQ(Curve(type, {}).Evaluate(0.5f).position, Vec3(0, 0, 0));
  }
}

class SplineComponentTest : public EngineTest {};

TEST_F(SplineComponentTest, PointsStayInWorldSpaceWhenTheOwnerMoves) {
  GameObject& car = GameObject::Create("car");
  Spline& spline = car.AddComponent<Spline>();
  spline.SetType(SplineType::Linear);
  spline.SetPoints(Plain(L_PATH));
  car.GetTransform().SetPosition({100, 0, 0});
  EXPECT_NEAR(spline.TotalLength(), 10, 0.01);
  EXPECT_NEAR(glm::length(spline.Evaluate(1).position - Vec3(5, 0, 5)), 0, 1e-4);
  // Replacing the points rebuilds at once.
  spline.SetPoints(Plain({{0, 0, 0}, {0, 0, 3}}));
  EXPECT_NEAR(spline.TotalLength(), 3, 0.01);
  EXPECT_EQ(spline.Points().size(), 2u);
}
