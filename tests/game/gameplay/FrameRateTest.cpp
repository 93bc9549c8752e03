// Where a bumped car stops is decided by the rules when the drag starts, and the car animates
// to that point at whatever rate frames come: a phone at 20 fps, a desktop at 144 and a browser
// whose frames vary all leave the car in the same place, so what the bump frees is the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

std::string ReadLevel(const std::string& name) {
  std::ifstream in(std::filesystem::path(VORN_TEST_SOURCE_DIR) / ".." / "data" / "levels" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FrameRateTest : public BoardFixture {
 protected:
  // Steps frames of the given lengths, over and over, until `done` or `seconds` have passed.
  static bool StepUntil(const std::vector<float>& frames, const std::function<bool()>& done,
                        float seconds = 10) {
    float elapsed = 0;
    for (std::size_t i = 0; elapsed < seconds; ++i) {
      if (done()) return true;
      const float dt = frames[i % frames.size()];
      engine::FrameLoop::Step(dt);
      elapsed += dt;
    }
    return done();
  }
};

TEST_F(FrameRateTest, TheTaughtBumpEndsInOnePlaceAndFreesTheSameWayAtAnyFrameRate) {
  // The last level asks for it: the blue c2 bumps into the red above it, which frees the lane of c1.
  const std::string level = ReadLevel("level-208.json");
  const std::vector<std::vector<float>> patterns = {
      {1 / 20.0f},
      {1 / 30.0f},
      {1 / 60.0f},
      {1 / 144.0f},
      {1 / 60.0f, 1 / 23.0f, 1 / 144.0f, 1 / 40.0f, 1 / 97.0f, 1 / 31.0f}};
  std::optional<engine::Vec3> stop;
  for (const std::vector<float>& frames : patterns) {
    SCOPED_TRACE(1 / frames.front());
    TearDown();
    SetUp();
    takeOuts.clear();
    Load(level);
    vorn::Vehicle& c2 = Car("c2");
    Start(c2, +1);
    ASSERT_TRUE(StepUntil(frames, [&] {
      return c2.GetMovementState() == vorn::MovementState::Idle &&
             c2.GetTransform().Position().z > 2.6f;
    }));
    const engine::Vec3 at = c2.GetTransform().Position();
    if (!stop) stop = at;
    EXPECT_NEAR(at.z, stop->z, 1e-4f);
    EXPECT_NEAR(at.x, stop->x, 1e-4f);

    vorn::Vehicle& c1 = Car("c1");
    Start(c1, +1);
    EXPECT_TRUE(StepUntil(frames, [&] { return TakenOut(c1); })) << "c1 drives out to the right";
  }
}

}  // namespace
