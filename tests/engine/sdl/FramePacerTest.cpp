#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, VsyncWhenTheDisplayRefreshesAtAWholeMultipleOfTheTarget) {
  struct Case {
    int target, refresh, interval;
  };
  for (const Case& c :
       {Case{60, 60, 1}, Case{60, 59, 1}, Case{60, 120, 2}, Case{30, 60, 2}, Case{30, 144, 0},
        Case{60, 75, 0}, Case{60, 50, 0}, Case{60, 0, 0}, Case{60, 30, 0}}) {
    EXPECT_EQ(FramePacer(c.target, c.refresh).SwapInterval(), c.interval)
        << c.target << " fps on " << c.refresh << " Hz";
  }
}

TEST(FramePacerTest, WithoutVsyncFramesStartOnAFixedGridAndAStallRestartsIt) {
  FramePacer pacer(50, 0);  // 20 ms frames
  const Clock::time_point t0{};
  EXPECT_EQ(pacer.WaitAfterFrame(t0 + 5ms), 20ms);
  // The next frame started on time at 25 ms and took 7 ms: wait to 45 ms, not 52.
  EXPECT_EQ(pacer.WaitAfterFrame(t0 + 32ms), 13ms);
  // A slow frame past its successor's start: go at once, and the grid starts there.
  EXPECT_EQ(pacer.WaitAfterFrame(t0 + 90ms), 0ms);
  EXPECT_EQ(pacer.WaitAfterFrame(t0 + 95ms), 15ms);
  pacer.Restart();
  EXPECT_EQ(pacer.WaitAfterFrame(t0 + 500ms), 20ms);
}

TEST(FramePacerTest, ASwapThatDoesNotBlockFallsBackToSleeping) {
  FramePacer pacer(60, 60);
  pacer.SetVsyncActive(true);
  ASSERT_TRUE(pacer.PacedBySwap());
  Clock::time_point now{};
  // Frames a period apart: the swap paces them.
  for (int i = 0; i < 100; ++i) {
    now += pacer.Period();
    EXPECT_EQ(pacer.WaitAfterFrame(now), Clock::duration::zero());
  }
  // Frames 1 ms apart: the swap did not wait.
  for (int i = 1; i < FramePacer::EARLY_FRAMES_BEFORE_SLEEPING; ++i) {
    now += 1ms;
    EXPECT_EQ(pacer.WaitAfterFrame(now), Clock::duration::zero());
  }
  now += 1ms;
  EXPECT_EQ(pacer.WaitAfterFrame(now), pacer.Period());
  EXPECT_FALSE(pacer.PacedBySwap());
}

// A still screen leaves frames unpresented: no swap waits for them, so the pacer sleeps their
// slot and keeps trusting the swap for the frames that are presented.
TEST(FramePacerTest, UnpresentedFramesSleepTheirSlotAndKeepVsync) {
  FramePacer pacer(60, 60);
  pacer.SetVsyncActive(true);
  Clock::time_point now{};
  now += pacer.Period();
  EXPECT_EQ(pacer.WaitAfterFrame(now), Clock::duration::zero());
  for (int i = 0; i < 2 * FramePacer::EARLY_FRAMES_BEFORE_SLEEPING; ++i) {
    now += 1ms;
    const Clock::duration wait = pacer.WaitAfterFrame(now, false);
    EXPECT_EQ(wait, pacer.Period() - 1ms);
    now += wait;
  }
  EXPECT_TRUE(pacer.PacedBySwap());
  now += pacer.Period();
  EXPECT_EQ(pacer.WaitAfterFrame(now), Clock::duration::zero());
}

TEST(FramePacerTest, RefusedVsyncSleeps) {
  FramePacer pacer(60, 60);
  pacer.SetVsyncActive(false);
  EXPECT_EQ(pacer.WaitAfterFrame(Clock::time_point{}), pacer.Period());
}

}  // namespace
}  // namespace engine
