#include <optional>

#include "TweenFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/tween/TweenWait.h"

using namespace engine;

namespace {

Routine AwaitTween(Tween tween, std::optional<std::uint64_t>& frame, bool& complete) {
  co_await tween;
  frame = Time::FrameCount();
  complete = tween.IsComplete();
}

}  // namespace

class TweenWaitTest : public TweenFixture {};

TEST_F(TweenWaitTest, ARoutineResumesOnceTheTweenHasPlayedOut) {
  Transform& t = NewTransform("t");
  const Tween move = Tweens::Move(t, {1, 0, 0}, 0.25f);
  std::optional<std::uint64_t> frame;
  bool complete = false;
  SharedRoutines::Start(AwaitTween(move, frame, complete));
  FrameLoop::RunFrames(10, 1.0f / 32.0f);  // the move ends in frame 8
  ASSERT_TRUE(frame.has_value());
  // Routines run before tweens in a frame: the end is seen in the frame after it.
  EXPECT_EQ(*frame, 9u);
  EXPECT_TRUE(complete);
}

TEST_F(TweenWaitTest, AKilledTweenEndsTheWaitWithoutCompleting) {
  Transform& t = NewTransform("t");
  const Tween move = Tweens::Move(t, {1, 0, 0}, 10);
  std::optional<std::uint64_t> frame;
  bool complete = true;
  SharedRoutines::Start(AwaitTween(move, frame, complete));
  FrameLoop::RunFrames(3);
  EXPECT_FALSE(frame.has_value());
  move.Kill();
  FrameLoop::RunFrames(1);
  EXPECT_TRUE(frame.has_value());
  EXPECT_FALSE(complete);

  // A tween that is already gone does not suspend.
  std::optional<std::uint64_t> again;
  SharedRoutines::Start(AwaitTween(move, again, complete));
  EXPECT_TRUE(again.has_value());
}
