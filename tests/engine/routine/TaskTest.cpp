/*
 * Checks tasks, which are awaited for a result, and the routines that drive them. Results and
 * exceptions move up from the innermost task through each awaiter to the routine, and what the
 * routine does not catch reaches the caller of the frame loop or of StartRoutine. Cancellation
 * uses the same path: a wait on a cancelled token throws OperationCancelled, which ends an
 * uncaught routine without an error. The helper coroutines report through references to locals of
 * the test, which must live as long as the coroutine may run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "RoutineTestSupport.h"
#include "engine/routine/Cancellation.h"

using namespace engine;

namespace {

Task<int> Doubled(int value, int frames) {
  co_await WaitFrames(frames);
  co_return value * 2;
}

// The result is a unique_ptr, which cannot be copied, so this also checks that results are moved
// up to the awaiter.
Task<std::unique_ptr<std::string>> Named(std::string name) {
  co_await NextFrame();
  co_return std::make_unique<std::string>(std::move(name));
}

// The two waits follow one another, so the sum takes 1 + 2 = 3 frames.
Task<int> SumOfDoubled(int a, int b) {
  const int first = co_await Doubled(a, 1);
  const int second = co_await Doubled(b, 2);
  co_return first + second;
}

Routine Collect(std::optional<int>& sum, std::string& name, std::optional<std::uint64_t>& frame) {
  sum = co_await SumOfDoubled(3, 4);
  name = *co_await Named("car");
  frame = Time::FrameCount();
}

Task<int> FailsAfterAFrame(std::string message) {
  co_await NextFrame();
  throw std::runtime_error(message);
}

// The exception passes through here untouched; the addition is never evaluated.
Task<int> PassesThrough() { co_return co_await FailsAfterAFrame("inner failed") + 1; }

Routine CatchNested(std::string& caught) {
  try {
    co_await PassesThrough();
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
}

Routine FailsLater() {
  co_await NextFrame();
  throw std::logic_error("routine failed");
}

Routine FailsAtOnce() {
  // The co_return after the throw makes this function a coroutine. Without it, the exception would
  // leave the plain call before StartRoutine was entered, and the test would miss the case it is
  // meant for.
  throw std::logic_error("failed at once");
  co_return;
}

Routine Fade(int& steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    ++steps;
  }
}

// A task that awaits a routine inline and then a routine started elsewhere, by its handle.
Task<std::uint64_t> AwaitsRoutines(int& steps, RoutineHandle started) {
  // The first await runs a new routine as part of this task, the second only waits for the end of
  // one that its own owner drives.
  co_await Fade(steps, 2);
  co_await started;
  co_return Time::FrameCount();
}

Routine RunAwaitsRoutines(int& steps, RoutineHandle started, std::optional<std::uint64_t>& done) {
  done = co_await AwaitsRoutines(steps, started);
}

// Nests count + 1 tasks, none of which ever suspends, to exercise completion through a deep chain
// of awaiters.
Task<void> CountDown(int count) {
  if (count > 0) co_await CountDown(count - 1);
}

Task<int> Immediate(int value) { co_return value; }

Routine ManyImmediate(int count, long long& total) {
  co_await CountDown(200);
  for (int i = 0; i < count; ++i) total += co_await Immediate(i);
}

// Waits on a token the way a driving routine waits on its car.
Task<int> Drive(CancellationToken token, int& frames) {
  // The loop has no exit of its own: the task ends when the wait throws on cancellation or when
  // its frame is destroyed.
  for (;;) {
    co_await NextFrame(token);
    ++frames;
  }
}

Routine AwaitDrive(CancellationToken token, int& frames, std::string& outcome) {
  try {
    co_await Drive(token, frames);
    // Not reached, as Drive never returns a value; the text would show up in the outcome if a
    // cancelled wait ended like a normal one.
    outcome = "finished";
  } catch (const OperationCancelled&) {
    outcome = "cancelled";
  }
}

Routine WaitSecondsOn(CancellationToken token, int& passed) {
  co_await WaitForSeconds(10, token);
  ++passed;
}

Routine WaitUntilNever(CancellationToken token, int& passed) {
  auto never = [] { return false; };
  co_await WaitUntil(never, token);
  ++passed;
}

Task<int> InnerWait(int& destroyed) {
  Tracker tracker(destroyed);
  co_await WaitForSeconds(100);
  co_return 1;
}

Routine OuterWait(int& destroyed) {
  Tracker tracker(destroyed);
  co_await InnerWait(destroyed);
}

}  // namespace

TEST_F(RoutineTest, NestedTasksHandTheirResultsUp) {
  std::optional<int> sum;
  std::string name;
  std::optional<std::uint64_t> frame;
  SharedRoutines::Start(Collect(sum, name, frame));
  // Three frames complete the sum, 3 * 2 + 4 * 2 = 14, and leave the routine waiting in Named, so
  // the name is still empty. The fourth frame delivers it.
  Frames(3);
  EXPECT_EQ(sum, 14);
  EXPECT_TRUE(name.empty());
  Frames(1);
  EXPECT_EQ(name, "car");
  EXPECT_EQ(frame, 4u);
}

TEST_F(RoutineTest, ExceptionsTravelUpToTheAwaiter) {
  std::string caught;
  SharedRoutines::Start(CatchNested(caught));
  Frames(1);
  EXPECT_EQ(caught, "inner failed");
}

TEST_F(RoutineTest, UncaughtExceptionReachesTheFrameAfterEveryDueRoutineRan) {
  SharedRoutines::Start(FailsLater());
  SharedRoutines::Start(EveryFrame(a));
  // The failing routine was started first, yet the other one still resumes in the same frame; the
  // exception is thrown on only afterwards. The failed routine is gone, so one remains.
  EXPECT_THROW(Frames(1), std::logic_error);
  EXPECT_EQ(a.resumes, 1);
  EXPECT_EQ(RoutineScheduler::Count(), 1u);
  // The body runs inside StartRoutine, so an exception before the first wait comes straight out of
  // that call and leaves nothing in the scheduler.
  EXPECT_THROW(StartRoutine(MakeOwner(), FailsAtOnce()), std::logic_error);
  EXPECT_EQ(RoutineScheduler::Count(), 1u);
}

TEST_F(RoutineTest, TasksAwaitRoutinesInlineAndByHandle) {
  int fadeSteps = 0;
  int startedSteps = 0;
  const RoutineHandle started = StartRoutine(MakeOwner(), Fade(startedSteps, 5));
  std::optional<std::uint64_t> done;
  SharedRoutines::Start(RunAwaitsRoutines(fadeSteps, started, done));
  // Both routines count together here: the inline fade is done after 2 frames, while the started
  // one needs 5, so the task goes on waiting.
  Frames(2);
  EXPECT_EQ(fadeSteps, 2);
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_EQ(startedSteps, 4);
  EXPECT_FALSE(done);
  Frames(1);  // the awaited routine ends in this frame's Routines phase, and the wait sees it
  EXPECT_EQ(startedSteps, 5);
  EXPECT_EQ(done, 5u);
}

TEST_F(RoutineTest, TasksThatCompleteAtOnceDoNotGrowTheStack) {
  long long total = 0;
  SharedRoutines::Start(ManyImmediate(200000, total));
  // No frame is run: all the awaits complete within Start. The sum of 0 to 199999 is 19999900000,
  // too large for 32 bits, hence the long long.
  EXPECT_EQ(total, 200000LL * 199999 / 2);
}

TEST_F(RoutineTest, CancelledSourceEndsTheWaitWithARecognisableCancellation) {
  CancellationSource source;
  int frames = 0;
  std::string outcome;
  StartRoutine(MakeOwner(), AwaitDrive(source.Token(), frames, outcome));
  Frames(3);
  EXPECT_EQ(frames, 3);
  source.Cancel();
  // The cancellation is noticed when the wait is next looked at, and the wait throws before the
  // counter is raised, so it stays at 3.
  Frames(1);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, OwnerDestructionTokenStopsTheDriveAndTheWaiterStopsWaiting) {
  Owner& car = MakeOwner("car");
  int frames = 0;
  std::string outcome;
  // The bar's routine belongs to someone else; only the car's token ends the drive.
  StartRoutine(MakeOwner("bar"), AwaitDrive(CancellationToken::OnDestroy(car), frames, outcome));
  Frames(2);
  Object::DestroyImmediate(&car.GetGameObject());
  Frames(1);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(outcome, "cancelled");
}

TEST_F(RoutineTest, UncaughtCancellationEndsARoutineQuietly) {
  struct Case {
    const char* name;
    bool cancelBeforeStart;
    bool predicate;
  };
  for (const Case& row : {Case{"timer", false, false}, Case{"predicate", false, true},
                          Case{"already cancelled", true, false}}) {
    SCOPED_TRACE(row.name);
    CancellationSource source;
    if (row.cancelBeforeStart) source.Cancel();
    int passed = 0;
    const RoutineHandle handle =
        SharedRoutines::Start(row.predicate ? WaitUntilNever(source.Token(), passed)
                                            : WaitSecondsOn(source.Token(), passed));
    // Two frames are 0.25 s, well short of the 10 s timer, so a routine that ended by now was
    // ended by its token. That holds only for the row cancelled before the start.
    Frames(2);
    EXPECT_EQ(handle.IsRunning(), !row.cancelBeforeStart);
    // For the row cancelled beforehand this is a second cancel, which must change nothing.
    source.Cancel();
    EXPECT_NO_THROW(Frames(1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(passed, 0);
  }
}

TEST_F(RoutineTest, DefaultAndMovedFromTokensNeverCancel) {
  CancellationSource source;
  // A token taken before the move stays tied to the cancellation state, which now belongs to the
  // new source; the old source hands out tokens that never cancel.
  const CancellationToken before = source.Token();
  CancellationSource moved = std::move(source);
  moved.Cancel();
  EXPECT_TRUE(before.IsCancellationRequested());
  EXPECT_FALSE(source.Token().IsCancellationRequested());  // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(CancellationToken().IsCancellationRequested());
  EXPECT_THROW(before.ThrowIfCancellationRequested(), OperationCancelled);
}

TEST_F(RoutineTest, StoppingARoutineDestroysTheTasksItAwaits) {
  const RoutineHandle handle = StartRoutine(MakeOwner(), OuterWait(a.destroyed));
  Frames(1);
  EXPECT_EQ(a.destroyed, 0);
  StopRoutine(handle);
  // No frame runs between the stop and this check. Stopping a waiting routine destroys its frame
  // at once, and with it the task it awaits, so both trackers count: 2.
  EXPECT_EQ(a.destroyed, 2);
  EXPECT_FALSE(handle.IsRunning());
}
