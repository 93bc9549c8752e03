/*
 * Checks easing functions and keyframe curves as plain calls, without an engine or any tween
 * running. Eases are compared with a table at the quarter points, then all are swept for exact
 * ends, clamping and overshoot. Curves are checked for interpolation between keys, held values
 * outside them and key ordering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseSamples {
  Ease ease;
  const char* name;
  float at25, at50, at75;
};

// Reference values of the standard curves, worked out by hand from Penner's definitions.
const EaseSamples SAMPLES[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutSine, "InOutSine", 0.146447f, 0.5f, 0.853553f},
    {Ease::OutBack, "OutBack", 0.817410f, 1.087697f, 1.064137f},
    {Ease::InBack, "InBack", -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutElastic, "OutElastic", 0.911612f, 1.015625f, 1.005524f},
    {Ease::InElastic, "InElastic", -0.005524f, -0.015625f, 0.088388f},
    {Ease::OutBounce, "OutBounce", 0.472656f, 0.765625f, 0.972656f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, 0.9375f},
};

}  // namespace

TEST(EaseTest, SamplePointsMatchTheReferenceCurves) {
  for (const EaseSamples& s : SAMPLES) {
    SCOPED_TRACE(s.name);
    // The ends are compared exactly, while the inner points get a tolerance because the table is
    // rounded to six decimals.
    EXPECT_EQ(EaseValue(s.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseValue(s.ease, 0.25f), s.at25, 2e-6f);
    EXPECT_NEAR(EaseValue(s.ease, 0.5f), s.at50, 2e-6f);
    EXPECT_NEAR(EaseValue(s.ease, 0.75f), s.at75, 2e-6f);
    EXPECT_EQ(EaseValue(s.ease, 1.0f), 1.0f);
  }
}

TEST(EaseTest, EveryCurveRunsFromExactlyZeroToExactlyOneAndOnlyBackAndElasticOvershoot) {
  // The sweep runs from 0 to InOutBounce, so an ease declared after that one would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    // Progress outside 0..1 is clamped: -3 gives the start value and 7 the end value.
    EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
    float low = 0, high = 0;
    for (int k = 0; k <= 1000; ++k) {
      const float v = EaseValue(ease, static_cast<float>(k) / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    const bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    const bool elastic =
        ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    if (back || elastic) {
      // One side is enough: InBack dips to about -0.088 at 0.5, while OutBack rises to about 1.088
      // there.
      EXPECT_TRUE(low < -0.01f || high > 1.01f);
    } else {
      EXPECT_GE(low, 0.0f);
      EXPECT_LE(high, 1.0f + 1e-6f);
    }
  }
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldBeyondThem) {
  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t² - 2t³, here 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // flat tangents: smoothstep
  EXPECT_FLOAT_EQ(smooth.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 1.0f);

  const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  // The line runs from value 2 at time 0 to 6 at time 2, a slope of 2, so 0.5 gives 2 + 1 = 3.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5.0f);

  // Slopes matter: a steep start overshoots the straight line early on.
  const AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
  // The last field of the first key is its outgoing slope, 3. At 0.25 it adds 3 * 0.140625 to the
  // smoothstep's 0.15625, giving about 0.578.
  EXPECT_GT(steep.Evaluate(0.25f), 0.25f);

  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
  // Both the constructor and AddKey have to sort: the keys arrive as 1, 0 and then 0.5.
  AnimationCurve curve({{1, 10}, {0, 0}});
  curve.AddKey({0.5f, 20});
  std::vector<float> times;
  for (const Keyframe& k : curve.Keys()) times.push_back(k.time);
  EXPECT_EQ(times, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 20.0f);
}
