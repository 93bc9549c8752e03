/*
 * Checks easing curves against a table of known points, then checks the forms built on top of
 * them. The table covers the one-argument curves, which take a progress value and return the eased
 * fraction. The later tests show that the ranged forms stretch that fraction between a start and
 * an end, that the vector forms do so for each component, and that Slerp and Punch follow rules of
 * their own for angles and decaying swings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/util/EaseFunctionHelper.h"

using namespace vorn;

namespace {

struct Sample {
  const char* name;
  // This pointer type picks the one-argument overload; several curves share their name with a
  // ranged or a vector form.
  float (*curve)(float);
  float value;
  float expected;
};

// Many expected values follow from one another, which helps when adding a curve. An In curve
// mirrors its Out curve: EaseInBounce at 0.5 is 1 - 0.765625 = 0.234375. An InOut curve usually
// runs the In curve at double speed and half height: EaseInOutBounce at 0.25 is 0.234375 / 2 =
// 0.1171875. EaseInOutBack breaks this pattern, since it dips to -0.0996818 where half of
// EaseInBack would give about -0.0438.
const std::vector<Sample>& Samples() {
  namespace E = EaseFunctionHelper;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<Sample> samples = {
      {"Linear", E::Linear, 0.25f, 0.25f},
      {"Linear", E::Linear, 1.5f, 1.0f},
      {"Linear", E::Linear, -0.5f, 0.0f},
      {"Slerp", E::Slerp, 0.3f, 0.3f},
      {"Slerp", E::Slerp, 1.7f, 1.7f},
      {"Spring", E::Spring, 0.0f, 0.0f},
      {"Spring", E::Spring, 0.25f, 0.6633367f},
      {"Spring", E::Spring, 0.5f, 1.0510158f},
      {"Spring", E::Spring, 1.0f, 1.0f},
      {"Spring", E::Spring, 2.0f, 1.0f},
      {"EaseInQuad", E::EaseInQuad, 0.5f, 0.25f},
      {"EaseOutQuad", E::EaseOutQuad, 0.5f, 0.75f},
      {"EaseInOutQuad", E::EaseInOutQuad, 0.25f, 0.125f},
      {"EaseInOutQuad", E::EaseInOutQuad, 0.75f, 0.875f},
      {"EaseInCubic", E::EaseInCubic, 0.5f, 0.125f},
      {"EaseOutCubic", E::EaseOutCubic, 0.5f, 0.875f},
      {"EaseInOutCubic", E::EaseInOutCubic, 0.25f, 0.0625f},
      {"EaseInOutCubic", E::EaseInOutCubic, 0.75f, 0.9375f},
      {"EaseInQuart", E::EaseInQuart, 0.5f, 0.0625f},
      {"EaseOutQuart", E::EaseOutQuart, 0.5f, 0.9375f},
      {"EaseInOutQuart", E::EaseInOutQuart, 0.25f, 0.03125f},
      {"EaseInOutQuart", E::EaseInOutQuart, 0.75f, 0.96875f},
      {"EaseInQuint", E::EaseInQuint, 0.5f, 0.03125f},
      {"EaseOutQuint", E::EaseOutQuint, 0.5f, 0.96875f},
      {"EaseInOutQuint", E::EaseInOutQuint, 0.25f, 0.015625f},
      {"EaseInOutQuint", E::EaseInOutQuint, 0.75f, 0.984375f},
      {"EaseInSine", E::EaseInSine, 0.5f, 0.2928932f},
      {"EaseOutSine", E::EaseOutSine, 0.5f, 0.7071068f},
      {"EaseInOutSine", E::EaseInOutSine, 0.25f, 0.1464466f},
      {"EaseInOutSine", E::EaseInOutSine, 1.0f, 1.0f},
      // No special case at the ends: 2^-10 stays.
      {"EaseInExpo", E::EaseInExpo, 0.0f, 0.0009765625f},
      {"EaseInExpo", E::EaseInExpo, 0.5f, 0.03125f},
      {"EaseInExpo", E::EaseInExpo, 1.0f, 1.0f},
      {"EaseOutExpo", E::EaseOutExpo, 0.0f, 0.0f},
      {"EaseOutExpo", E::EaseOutExpo, 0.5f, 0.96875f},
      {"EaseOutExpo", E::EaseOutExpo, 1.0f, 1.0f - 0.0009765625f},
      {"EaseInOutExpo", E::EaseInOutExpo, 0.0f, 0.00048828125f},
      {"EaseInOutExpo", E::EaseInOutExpo, 0.25f, 0.015625f},
      {"EaseInOutExpo", E::EaseInOutExpo, 0.75f, 0.984375f},
      {"EaseInOutExpo", E::EaseInOutExpo, 1.0f, 1.0f - 0.00048828125f},
      {"EaseInCirc", E::EaseInCirc, 0.5f, 0.1339746f},
      {"EaseOutCirc", E::EaseOutCirc, 0.5f, 0.8660254f},
      {"EaseInOutCirc", E::EaseInOutCirc, 0.25f, 0.0669873f},
      {"EaseInOutCirc", E::EaseInOutCirc, 0.75f, 0.9330127f},
      // One sample in each of the four bounce arcs.
      {"EaseOutBounce", E::EaseOutBounce, 0.2f, 0.3025f},
      {"EaseOutBounce", E::EaseOutBounce, 0.5f, 0.765625f},
      {"EaseOutBounce", E::EaseOutBounce, 0.85f, 0.9451563f},
      {"EaseOutBounce", E::EaseOutBounce, 0.95f, 0.9845313f},
      {"EaseOutBounce", E::EaseOutBounce, 1.0f, 1.0f},
      {"EaseInBounce", E::EaseInBounce, 0.5f, 0.234375f},
      {"EaseInBounce", E::EaseInBounce, 0.8f, 0.6975f},
      {"EaseInOutBounce", E::EaseInOutBounce, 0.25f, 0.1171875f},
      {"EaseInOutBounce", E::EaseInOutBounce, 0.75f, 0.8828125f},
      {"EaseInBack", E::EaseInBack, 0.5f, -0.0876975f},
      {"EaseInBack", E::EaseInBack, 1.0f, 1.0f},
      {"EaseOutBack", E::EaseOutBack, 0.5f, 1.0876975f},
      {"EaseOutBack", E::EaseOutBack, 0.0f, 0.0f},
      {"EaseInOutBack", E::EaseInOutBack, 0.25f, -0.0996818f},
      {"EaseInOutBack", E::EaseInOutBack, 0.75f, 1.0996818f},
      // Elastic: exact ends, period 0.3, phase 0.075.
      {"EaseInElastic", E::EaseInElastic, 0.0f, 0.0f},
      {"EaseInElastic", E::EaseInElastic, 0.5f, -0.015625f},
      {"EaseInElastic", E::EaseInElastic, 0.9f, -0.25f},
      {"EaseInElastic", E::EaseInElastic, 1.0f, 1.0f},
      {"EaseOutElastic", E::EaseOutElastic, 0.0f, 0.0f},
      {"EaseOutElastic", E::EaseOutElastic, 0.1f, 1.25f},
      {"EaseOutElastic", E::EaseOutElastic, 0.5f, 1.015625f},
      {"EaseOutElastic", E::EaseOutElastic, 1.0f, 1.0f},
      {"EaseInOutElastic", E::EaseInOutElastic, 0.0f, 0.0f},
      {"EaseInOutElastic", E::EaseInOutElastic, 0.25f, -0.0078125f},
      {"EaseInOutElastic", E::EaseInOutElastic, 0.75f, 1.0078125f},
      {"EaseInOutElastic", E::EaseInOutElastic, 1.0f, 1.0f},
  };
  return samples;
}

}  // namespace

TEST(EaseFunctionHelperTest, UnitCurvesAtSamplePoints) {
  for (const Sample& sample : Samples()) {
    // The expected values are rounded to about seven digits, so the tolerance has to cover that
    // rounding as well as float error. The message names the curve and the input, because one loop
    // serves the whole table.
    EXPECT_NEAR(sample.curve(sample.value), sample.expected, 2e-6f)
        << sample.name << "(" << sample.value << ")";
  }
}

// The casts in the loop below are needed because an overloaded name has no single type that the
// list could deduce.
TEST(EaseFunctionHelperTest, RangedFormScalesTheUnitCurve) {
  namespace E = EaseFunctionHelper;
  // start + (end - start) * curve, also for a falling range.
  EXPECT_NEAR(E::EaseInQuad(10.0f, 20.0f, 0.5f), 12.5f, 1e-5f);
  // The range is -8 here, so the result falls to 4 - 6.125 = -2.125.
  EXPECT_NEAR(E::EaseOutBounce(4.0f, -4.0f, 0.5f), 4.0f - 8.0f * 0.765625f, 1e-5f);
  // The 2^-10 left at the start of the curve is scaled too: the result is 2.00390625 and not 2.
  EXPECT_NEAR(E::EaseInExpo(2.0f, 6.0f, 0.0f), 2.0f + 4.0f * 0.0009765625f, 1e-6f);
  EXPECT_NEAR(E::EaseInOutBounce(1.0f, 3.0f, 0.75f), 1.0f + 2.0f * 0.8828125f, 1e-5f);
  // Spring overshoots, so the result of about 7.102 lies beyond the end of the range.
  EXPECT_NEAR(E::Spring(5.0f, 7.0f, 0.5f), 5.0f + 2.0f * 1.0510158f, 1e-5f);
  // Elastic ends are exact for any range, not start + end.
  for (auto curve : {static_cast<float (*)(float, float, float)>(E::EaseInElastic),
                     static_cast<float (*)(float, float, float)>(E::EaseOutElastic),
                     static_cast<float (*)(float, float, float)>(E::EaseInOutElastic)}) {
    // Compared without a tolerance: value 0 must return start itself and value 1 must return end
    // itself.
    EXPECT_EQ(curve(3.0f, 8.0f, 0.0f), 3.0f);
    EXPECT_EQ(curve(3.0f, 8.0f, 1.0f), 8.0f);
  }
}

// The difference is first brought within half a turn and then scaled by the value. From 350 to 10
// it is -340, which becomes +20, so halfway is 360. From 90 to -100 it is -190, which becomes
// +170, so halfway is 90 + 85 = 175.
TEST(EaseFunctionHelperTest, SlerpTakesTheShorterWayAroundTheCircle) {
  namespace E = EaseFunctionHelper;
  struct Case {
    // Angles are in degrees. The expected angle may lie outside 0 to 360, since the result is not
    // wrapped back.
    float start, end, value, expected;
  };
  for (const Case& c : std::vector<Case>{{0, 90, 0.5f, 45},
                                         {350, 10, 0.5f, 360},  // forwards through 360
                                         {10, 350, 0.5f, 0},    // backwards through 0
                                         {10, 350, 1.0f, -10},  // lands on the same angle
                                         {0, 180, 0.5f, 90},    // exactly half: no wrap
                                         {90, -100, 0.5f, 175}}) {
    EXPECT_NEAR(E::Slerp(c.start, c.end, c.value), c.expected, 1e-4f)
        << c.start << " -> " << c.end << " at " << c.value;
  }
}

TEST(EaseFunctionHelperTest, PunchIsZeroAtTheEndsAndDecays) {
  namespace E = EaseFunctionHelper;
  // The end needs a case of its own. The decaying sine sampled below would still leave about
  // 0.0025 at value 1 for an amplitude of 3.
  EXPECT_EQ(E::Punch(3.0f, 0.0f), 0.0f);
  EXPECT_EQ(E::Punch(3.0f, 1.0f), 0.0f);
  // A quarter period in: the sine peaks at 1.
  EXPECT_NEAR(E::Punch(2.0f, 0.075f), 2.0f * std::pow(2.0f, -0.75f), 1e-5f);
  // One full period of 0.3 later the sine is at its peak again, but the decay has cut the swing to
  // an eighth, from about 1.19 to about 0.15.
  EXPECT_NEAR(E::Punch(2.0f, 0.375f), 2.0f * std::pow(2.0f, -3.75f), 1e-5f);
}

TEST(EaseFunctionHelperTest, VectorFormsApplyPerComponent) {
  namespace E = EaseFunctionHelper;
  // Each component has a different start, and z crosses zero, so mixing up components would show.
  const engine::Vec3 start{0, 10, -2};
  const engine::Vec3 end{4, 20, 2};
  const engine::Vec3 in = E::EaseInSine(start, end, 0.5f);
  const engine::Vec3 out = E::EaseOutSine(start, end, 0.5f);
  const engine::Vec3 circ = E::EaseOutCirc(start, end, 0.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(in[i], E::EaseInSine(start[i], end[i], 0.5f));
    EXPECT_FLOAT_EQ(out[i], E::EaseOutSine(start[i], end[i], 0.5f));
    EXPECT_FLOAT_EQ(circ[i], E::EaseOutCirc(start[i], end[i], 0.5f));
  }
  // The loop only compares the vector form with the scalar one, so this checks a result, about
  // 17.07, against an independent number.
  EXPECT_NEAR(out.y, 10.0f + 10.0f * 0.7071068f, 1e-4f);
}
