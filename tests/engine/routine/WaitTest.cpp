/*
 * Checks in which frame a suspended routine continues, for waits on frames, seconds, the end of
 * the frame and predicates. Small coroutines store the frame number or append to a trace when they
 * resume; the tests start them, step the loop with Frames and compare. Results travel through
 * references to locals of the test, so those must outlive the routine. The trace is a static
 * shared between tests, so those that use it empty it before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "RoutineTestSupport.h"

using namespace engine;

namespace {

// The wait is a by-value parameter, so it lives in the coroutine frame while the routine is
// suspended. doneFrame stays empty until the resume, which lets a test tell "not yet" from any
// frame number, 0 included.
Routine RecordFrameAfter(ClockWait wait, std::optional<std::uint64_t>& doneFrame) {
  co_await std::move(wait);
  doneFrame = Time::FrameCount();
}

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Hooks : public Component {
 protected:
  void OnUpdate() override { Trace().push_back("update"); }
  void OnLateUpdate() override { Trace().push_back("late"); }
};

Routine LogPhases(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Waiting first keeps Start from logging anything, so the first "routine" entry belongs to the
    // first stepped frame.
    co_await NextFrame();
    Trace().push_back("routine");
    co_await WaitForEndOfFrame();
    Trace().push_back("end");
  }
}

Routine EndOfFrameTwice() {
  co_await WaitForEndOfFrame();
  Trace().push_back("end1");
  // This wait begins while the end of frame is being handled, so it must last until the next
  // frame's end instead of finishing in the same pass.
  co_await WaitForEndOfFrame();
  Trace().push_back("end2");
}

// Started from a per-frame hook: its end-of-frame wait ends in the same frame.
class StartsInUpdate : public Component {
 protected:
  void OnUpdate() override {
    // The counter already reads 1 in the first frame's hooks, and the check keeps frame 2 from
    // starting a second copy.
    if (Time::FrameCount() == 1) StartRoutine(*this, EndOfFrameTwice());
  }
};

// Starts frame waits from the per-frame hooks of frame 3, before and after that frame's routines.
class StartsFrameWaits : public Component {
 public:
  std::optional<std::uint64_t> fromUpdate;
  std::optional<std::uint64_t> fromLateUpdate;

 protected:
  void OnUpdate() override {
    if (Time::FrameCount() == 3) StartRoutine(*this, RecordFrameAfter(WaitFrames(1), fromUpdate));
  }
  void OnLateUpdate() override {
    // This frame's routines have already run by now, while a wait started in OnUpdate still has
    // them ahead. Neither may count frame 3, so the results are 3 + 1 = 4 and 3 + 2 = 5.
    if (Time::FrameCount() == 3)
      StartRoutine(*this, RecordFrameAfter(WaitFrames(2), fromLateUpdate));
  }
};

Routine SeesAtEndOfFrame(Ref<Owner> target, std::optional<bool>& aliveAtEnd) {
  co_await WaitForEndOfFrame();
  aliveAtEnd = static_cast<bool>(target);
}

struct Flag {
  bool value = false;
  int asked = 0;
};

Routine UntilFlag(Flag& flag, bool until, std::optional<std::uint64_t>& doneFrame) {
  auto isSet = [&flag] {
    ++flag.asked;
    return flag.value;
  };
  if (until)
    co_await WaitUntil(isSet);
  else
    co_await WaitWhile(isSet);
  doneFrame = Time::FrameCount();
}

// False when awaited, throws when the scheduler asks it on a later frame.
Routine CatchPredicateError(std::string& caught) {
  int asked = 0;
  auto failsLater = [&asked] {
    // The first ask makes asked 1 and returns false, which suspends the routine; the second makes
    // it 2 and throws, and the error surfaces at the co_await inside the try.
    if (++asked > 1) throw std::runtime_error("predicate failed");
    return false;
  };
  try {
    co_await WaitUntil(failsLater);
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
}

Routine FirstStepRunsInline(std::vector<int>& steps) {
  steps.push_back(1);
  co_await NextFrame();
  steps.push_back(2);
}

Routine UntilFlagOn(Flag& flag) {
  auto isSet = [&flag] {
    ++flag.asked;
    return flag.value;
  };
  co_await WaitUntil(isSet);
}

}  // namespace

TEST_F(RoutineTest, FrameWaitsCountFrames) {
  struct Case {
    int frames;
    std::uint64_t expectedFrames;
  };
  for (const Case& row : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{0, 1}, Case{-3, 1}}) {
    SCOPED_TRACE(row.frames);
    std::optional<std::uint64_t> done;
    const std::uint64_t start = Time::FrameCount();
    SharedRoutines::Start(RecordFrameAfter(WaitFrames(row.frames), done));
    // Stops one frame short: for 5 it runs four and expects nothing, then the fifth ends the wait.
    // For an expected 1 it runs none, which shows that Start alone did not finish it.
    Frames(static_cast<int>(row.expectedFrames) - 1);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_EQ(done, start + row.expectedFrames);
  }
}

TEST_F(RoutineTest, FrameWaitsStartedInsideAFrameCountFromThatFrame) {
  const StartsFrameWaits& starter = GameObject::Create("starter").AddComponent<StartsFrameWaits>();
  Frames(3);
  EXPECT_FALSE(starter.fromUpdate) << "not in the frame it began";
  Frames(2);
  EXPECT_EQ(starter.fromUpdate, 4u);
  EXPECT_EQ(starter.fromLateUpdate, 5u);
}

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  struct Case {
    float timeScale;
    bool real;
    float seconds;
    int expectedFrames;  // 0: never within the run
  };
  // A frame lasts 0.125 s here, so 0.5 s takes 4 frames; at scale 0.5 a frame adds 0.0625 s and it
  // takes 8. At scale 0 scaled time stands still, and a wait of zero seconds still takes one
  // frame.
  const Case cases[] = {
      {1, false, 0.5f, 4},   {0.5f, false, 0.5f, 8}, {0, false, 0.5f, 0}, {1, true, 0.5f, 4},
      {0.5f, true, 0.5f, 4}, {0, true, 0.5f, 4},     {1, false, 0, 1},    {0, true, 0, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << row.timeScale << (row.real ? " real " : " scaled ") << row.seconds);
    Time::SetTimeScale(row.timeScale);
    std::optional<std::uint64_t> done;
    const std::uint64_t start = Time::FrameCount();
    SharedRoutines::Start(RecordFrameAfter(
        row.real ? WaitForSecondsRealtime(row.seconds) : WaitForSeconds(row.seconds), done));
    const int run = row.expectedFrames == 0 ? 40 : row.expectedFrames;
    Frames(run - 1);
    EXPECT_FALSE(done);
    Frames(1);
    if (row.expectedFrames == 0) {
      EXPECT_FALSE(done);
      // The unfinished routine refers to this iteration's done, and the next row's scale would let
      // it finish and write there after done is gone.
      SharedRoutines::StopAll();
    } else {
      EXPECT_EQ(done, start + static_cast<std::uint64_t>(row.expectedFrames));
    }
  }
}

TEST_F(RoutineTest, ScaledWaitResumesWhenTheScaleComesBack) {
  std::optional<std::uint64_t> done;
  SharedRoutines::Start(RecordFrameAfter(WaitForSeconds(0.5f), done));
  Frames(2);  // 0.25 s
  Time::SetTimeScale(0);
  Frames(10);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_FALSE(done);
  Frames(1);
  // The wait has 0.25 s after frame 2, gains nothing in frames 3 to 12, has 0.375 s after 13 and
  // 0.5 s after 14.
  EXPECT_EQ(done, 14u);
}

TEST_F(RoutineTest, RoutinesRunAfterPerFrameHooksAndEndOfFrameAfterLateHooks) {
  Trace().clear();
  GameObject::Create("hooks").AddComponent<Hooks>();
  SharedRoutines::Start(LogPhases(2));
  Frames(2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"update", "routine", "late", "end", "update",
                                               "routine", "late", "end"}));
  Trace().clear();
}

TEST_F(RoutineTest, EndOfFrameWaitEndsInItsFrameAndFromTheEndOfFrameInTheNext) {
  Trace().clear();
  GameObject::Create("starter").AddComponent<StartsInUpdate>();
  GameObject::Create("hooks").AddComponent<Hooks>();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"update", "late", "end1"}));
  Trace().clear();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"update", "late", "end2"}));
  Trace().clear();
}

TEST_F(RoutineTest, EndOfFrameComesBeforeDeferredDestruction) {
  Owner& target = MakeOwner();
  const HandleId id = target.Handle();
  std::optional<bool> aliveAtEnd;
  SharedRoutines::Start(SeesAtEndOfFrame(Ref<Owner>(target), aliveAtEnd));
  Object::Destroy(&target.GetGameObject());
  Frames(1);
  EXPECT_EQ(aliveAtEnd, true);
  EXPECT_EQ(HandleTable::Resolve(id), nullptr);  // gone after the frame
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileAskOncePerFrame) {
  for (const bool until : {true, false}) {
    SCOPED_TRACE(until ? "until" : "while");
    Flag flag;
    flag.value = !until;  // not done yet
    std::optional<std::uint64_t> done;
    const std::uint64_t start = Time::FrameCount();
    SharedRoutines::Start(UntilFlag(flag, until, done));
    EXPECT_EQ(flag.asked, 1);  // asked when awaited
    // One ask at the await plus three frames makes 4; the frame that sees the change adds the
    // fifth, and the finished wait adds none.
    Frames(3);
    EXPECT_EQ(flag.asked, 4);
    EXPECT_FALSE(done);
    flag.value = until;
    Frames(1);
    EXPECT_EQ(done, start + 4);
    Frames(2);
    EXPECT_EQ(flag.asked, 5);  // no longer asked
  }
}

TEST_F(RoutineTest, SatisfiedPredicateDoesNotSuspend) {
  Flag flag;
  flag.value = true;
  std::optional<std::uint64_t> done;
  SharedRoutines::Start(UntilFlag(flag, true, done));
  EXPECT_EQ(done, 0u);  // ended inside Start, before any frame
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, PredicateErrorIsRethrownIntoTheRoutine) {
  std::string caught;
  SharedRoutines::Start(CatchPredicateError(caught));
  EXPECT_TRUE(caught.empty());
  Frames(1);
  EXPECT_EQ(caught, "predicate failed");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestOnLaterFrames) {
  std::vector<int> steps;
  const RoutineHandle handle = StartRoutine(MakeOwner(), FirstStepRunsInline(steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, PredicateOfADeactivatedOwnerIsNotAskedAgain) {
  Owner& owner = MakeOwner();
  Flag flag;
  StartRoutine(owner, UntilFlagOn(flag));
  Frames(1);
  EXPECT_EQ(flag.asked, 2);
  owner.GetGameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(flag.asked, 2);
  // Zero means the routine was dropped when its owner was deactivated, not just paused.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}
