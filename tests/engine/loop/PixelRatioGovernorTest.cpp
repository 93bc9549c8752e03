/*
 * Tests that feed PixelRatioGovernor made-up frame intervals and check the ratio it settles on,
 * with no real clock or display. Each test builds its own governor, so no state carries over
 * between tests, but within a test every run of frames continues from the history the earlier ones
 * left. Ratios are compared exactly, which works because quarter steps have exact binary values.
 */
#include <gtest/gtest.h>

#include "engine/loop/PixelRatioGovernor.h"

using namespace engine;

namespace {

constexpr double AT_60_HZ = 1000.0 / 60;
constexpr int WINDOW = PixelRatioGovernor::WINDOW_FRAMES;

// Reports `windows` whole windows of frames `milliseconds` apart.
void Play(PixelRatioGovernor& governor, double milliseconds, int windows) {
  // Only whole windows are fed, so the next call starts on a window boundary and the tests can
  // count in windows.
  for (int i = 0; i < windows * WINDOW; ++i) governor.ReportFrameInterval(milliseconds);
}

TEST(PixelRatioGovernorTest, StartsAtTheDeviceRatioWithinOneAndTheMaximum) {
  struct Case {
    double device, max, expected;
  };
  // The floor of 1 outranks the maximum: device 2 with maximum 0.5 still gives 1.
  for (const Case c : {Case{3, 2, 2}, Case{1.5, 2, 1.5}, Case{0.75, 2, 1}, Case{2, 0.5, 1}}) {
    EXPECT_EQ(PixelRatioGovernor(c.device, c.max).Ratio(), c.expected)
        << "device " << c.device << ", max " << c.max;
  }
}

TEST(PixelRatioGovernorTest, FramesAreJudgedAgainstTheDisplaysOwnRate) {
  // 30 frames a second is every frame of a 30 Hz display, but every other one of a 60 Hz one.
  PixelRatioGovernor at30Hz(2, 2);
  at30Hz.SetDisplayFrameMs(1000.0 / 30);
  Play(at30Hz, 1000.0 / 30, 5);
  EXPECT_EQ(at30Hz.Ratio(), 2);

  PixelRatioGovernor at60Hz(2, 2);
  at60Hz.SetDisplayFrameMs(AT_60_HZ);
  Play(at60Hz, 1000.0 / 30, 1);
  EXPECT_EQ(at60Hz.Ratio(), 2 - PixelRatioGovernor::STEP);
  // Three steps of 0.25 lead from 1.75 to 1; the remaining windows push against the floor.
  Play(at60Hz, 1000.0 / 30, 10);
  EXPECT_EQ(at60Hz.Ratio(), 1) << "never below one pixel per layout pixel";
}

TEST(PixelRatioGovernorTest, ALowerRatioRisesAgainWhenFramesHaveRoomButNotPastTheDevice) {
  PixelRatioGovernor governor(1.5, 2);
  Play(governor, 40, 1);  // the first seconds of play: loading, shaders
  ASSERT_EQ(governor.Ratio(), 1.25);
  Play(governor, AT_60_HZ, PixelRatioGovernor::GOOD_WINDOWS_TO_RAISE - 1);
  EXPECT_EQ(governor.Ratio(), 1.25) << "one good window is not yet room";
  Play(governor, AT_60_HZ, 1);
  EXPECT_EQ(governor.Ratio(), 1.5);
  Play(governor, AT_60_HZ, 20);
  EXPECT_EQ(governor.Ratio(), 1.5) << "the device's own ratio is the ceiling";
}

TEST(PixelRatioGovernorTest, AStepUpThatHadToBeTakenBackWaitsTwiceAsLongNextTime) {
  PixelRatioGovernor governor(2, 2);
  Play(governor, 40, 1);
  ASSERT_EQ(governor.Ratio(), 1.75);
  int wait = PixelRatioGovernor::GOOD_WINDOWS_TO_RAISE;
  for (int round = 0; round < 3; ++round) {
    // Stopping one window short shows that the rise comes no earlier than `wait`, the next window
    // that it comes no later.
    Play(governor, AT_60_HZ, wait - 1);
    ASSERT_EQ(governor.Ratio(), 1.75) << "round " << round;
    Play(governor, AT_60_HZ, 1);
    ASSERT_EQ(governor.Ratio(), 2) << "round " << round;
    Play(governor, 40, 1);  // 2 was too much after all
    ASSERT_EQ(governor.Ratio(), 1.75) << "round " << round;
    wait *= 2;
  }
}

TEST(PixelRatioGovernorTest, StallsAndAFewSlowFramesChangeNothing) {
  PixelRatioGovernor governor(2, 2);
  Play(governor, 1000, 3);  // a hidden page
  EXPECT_EQ(governor.Ratio(), 2);
  // The mean interval is about 22.5 ms, well above 16.7, yet the ratio must hold.
  for (int i = 0; i < 5 * WINDOW; ++i)
    governor.ReportFrameInterval(i % 4 == 0 ? 40 : AT_60_HZ);  // a quarter slow
  EXPECT_EQ(governor.Ratio(), 2);
}

}  // namespace
