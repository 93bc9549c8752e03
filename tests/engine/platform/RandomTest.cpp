/*
 * Checks that the static random generator is repeatable from a seed, stays inside its bounds and
 * spreads points evenly. All the functions draw from one shared state, so each test seeds it first
 * and the order of draws matters. With fixed seeds the statistical checks give the same answer on
 * every run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>
#include "support/EngineTest.h"

namespace {

using engine::Random;

// Makes 20 rounds through six kinds of draw, giving 120 values. Adding, removing or reordering a
// draw changes what the later ones return. The integers are small enough to be exact as floats, so
// whole sequences can be compared with ==.
std::vector<float> Draws() {
  std::vector<float> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(static_cast<float>(Random::Range(-100, 100)));
    values.push_back(Random::Range(-5.0f, 5.0f));
    values.push_back(Random::Value());
    values.push_back(Random::InsideUnitCircle().x);
    values.push_back(Random::InsideUnitSphere().z);
    values.push_back(Random::OnUnitSphere().y);
  }
  return values;
}

class RandomTest : public EngineTest {};

TEST_F(RandomTest, ASeedReproducesTheSequence) {
  Random::Seed(1234);
  const std::vector<float> first = Draws();
  Random::Seed(1234);
  EXPECT_EQ(Draws(), first);
  Random::Seed(1235);
  EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, SequenceForASeedIsFixed) {
  // The mapping is our own, so these hold with every standard library; a change here breaks
  // every recorded deterministic run.
  Random::Seed(42);
  std::vector<int> values;
  for (int i = 0; i < 6; ++i) values.push_back(Random::Range(0, 1000));
  EXPECT_EQ(values, (std::vector<int>{374, 796, 950, 183, 731, 779}));
}

TEST_F(RandomTest, IntRangeStaysInsideItsBoundsAndReachesBoth) {
  Random::Seed(7);
  struct Case {
    int min;
    int maxExclusive;
  };
  // The last two ranges touch the ends of int, where careless arithmetic would overflow. The
  // lowest is written as -2147483647 - 1 because 2147483648 doesn't fit an int literal.
  const Case cases[] = {
      {0, 5}, {-3, 2}, {10, 11}, {-2147483647 - 1, -2147483647 + 3}, {2147483647 - 3, 2147483647}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      const int value = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      seen.insert(value);
    }
    // Every value must have turned up: {-3, 2} has to yield all five from -3 to 1. With at most
    // five values, 500 draws are ample.
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.maxExclusive) - c.min);
  }
  // Empty ranges give their minimum; the full range works.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 4294967295, which an int can't hold.
    EXPECT_LT(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
  }
}

TEST_F(RandomTest, FloatRangesIncludeBothBounds) {
  Random::Seed(11);
  for (int i = 0; i < 2000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const float ranged = Random::Range(2.0f, 3.0f);
    ASSERT_GE(ranged, 2.0f);
    ASSERT_LE(ranged, 3.0f);
    // Unlike the integer version, reversed float bounds still span the interval between them.
    const float reversed = Random::Range(3.0f, -3.0f);
    ASSERT_GE(reversed, -3.0f);
    ASSERT_LE(reversed, 3.0f);
    // The difference between these bounds overflows a float to infinity, so computing min plus a
    // fraction of the width would fail the finite check.
    const float wide =
        Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(wide));
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, CircleAndSpherePointsAreWhereTheyBelongAndSpreadEvenly) {
  Random::Seed(99);
  constexpr int COUNT = 20000;
  glm::vec3 sphereSum(0.0f);
  glm::vec2 circleSum(0.0f);
  int circleInner = 0;  // inside radius 1/sqrt(2): half the disc's area
  for (int i = 0; i < COUNT; ++i) {
    const glm::vec2 circle = Random::InsideUnitCircle();
    ASSERT_LE(circle.x * circle.x + circle.y * circle.y, 1.0f);
    circleSum += circle;
    // Compares the squared radius. Points with a uniformly drawn radius would crowd the centre and
    // put about 0.71 of them here instead of 0.5.
    if (circle.x * circle.x + circle.y * circle.y < 0.5f) ++circleInner;

    const glm::vec3 ball = Random::InsideUnitSphere();
    ASSERT_LE(ball.x * ball.x + ball.y * ball.y + ball.z * ball.z, 1.0f);

    const glm::vec3 surface = Random::OnUnitSphere();
    // Rounding in the normalisation keeps the length from being exactly 1, hence the tolerance.
    ASSERT_NEAR(surface.x * surface.x + surface.y * surface.y + surface.z * surface.z, 1.0f, 1e-5f);
    sphereSum += surface;
  }
  EXPECT_NEAR(circleSum.x / COUNT, 0.0f, 0.02f);
  EXPECT_NEAR(circleSum.y / COUNT, 0.0f, 0.02f);
  EXPECT_NEAR(static_cast<float>(circleInner) / COUNT, 0.5f, 0.02f);
  EXPECT_NEAR(sphereSum.x / COUNT, 0.0f, 0.02f);
  EXPECT_NEAR(sphereSum.y / COUNT, 0.0f, 0.02f);
  EXPECT_NEAR(sphereSum.z / COUNT, 0.0f, 0.02f);
}

}  // namespace
