/*
 * Checks that a routine stops for good, whichever way it is stopped, and that its frame is freed.
 * Routines run at once up to their first wait when started, and then resume from the frame loop,
 * so a routine that waits for the next frame has resumed twice after Frames(2). A Counter records
 * resumes, a Tracker inside the routine records the destruction of its frame, and
 * RoutineScheduler::Count() tells how many routines remain. Owned routines end with their object
 * or its deactivation; shared ones belong to no object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RoutineTestSupport.h"

using namespace engine;

namespace {

// Stops itself after its first frame, then reaches its next wait and must never leave it.
Routine StopsItself(const RoutineHandle& self, int& afterStop, int& resumedAfterStop,
                    int& destroyed) {
  // Being a local of the coroutine, it lives in the routine's frame and counts when that frame is
  // destroyed, even if the body never reaches its end.
  Tracker tracker(destroyed);
  co_await NextFrame();
  // The handle is taken by reference because it is assigned only after StartRoutine returns, when
  // the body has already run to its first wait. By this line it holds the routine's own handle; a
  // copy made at the start would still be empty.
  StopRoutine(self);
  ++afterStop;
  co_await NextFrame();
  ++resumedAfterStop;
}

// Takes the handle by value, so it is kept in the coroutine frame. The lambda that starts this
// routine returns before the first resume, and a reference to its parameter would dangle.
Routine StopsAnother(RoutineHandle other) {
  co_await NextFrame();
  StopRoutine(other);
}

Routine StopsAllOfOwner(Owner& owner, int& afterStop) {
  co_await NextFrame();
  StopAllRoutines(owner);
  ++afterStop;
  co_await NextFrame();
  // Never reached: the routine is among those it stopped, so the count stays at 1.
  ++afterStop;
}

Routine WaitsLong(int& destroyed) {
  Tracker tracker(destroyed);
  co_await WaitForSeconds(1000);
}

}  // namespace

TEST_F(RoutineTest, EveryWayOfStoppingEndsTheRoutineAndFreesItsFrame) {
  struct Case {
    const char* name;
    // Stops the routine started on `owner` (a child of `parent`), or arranges for it to stop.
    std::function<void(Owner& owner, GameObject& parent, RoutineHandle handle)> stop;
    int framesUntilStopped;  // frames the routine still resumes in after `stop`
  };
  // The last number is 0 where the stop acts at once and 1 where the routine still gets one more
  // frame. In the last row, StopsAnother waits a frame itself, and the target, started earlier,
  // resumes before it in that frame.
  const Case cases[] = {
      {"handle", [](Owner&, GameObject&, RoutineHandle h) { StopRoutine(h); }, 0},
      {"all of owner", [](Owner& o, GameObject&, RoutineHandle) { StopAllRoutines(o); }, 0},
      {"deactivate object",
       [](Owner& o, GameObject&, RoutineHandle) { o.GetGameObject().SetActive(false); }, 0},
      {"deactivate parent", [](Owner&, GameObject& p, RoutineHandle) { p.SetActive(false); }, 0},
      {"destroy owner now",
       [](Owner& o, GameObject&, RoutineHandle) { Object::DestroyImmediate(&o); }, 0},
      // Deferred destruction: the routine still runs in the frame of the request.
      {"destroy object at end of frame",
       [](Owner& o, GameObject&, RoutineHandle) { Object::Destroy(&o.GetGameObject()); }, 1},
      {"another routine",
       [](Owner&, GameObject&, RoutineHandle h) { SharedRoutines::Start(StopsAnother(h)); }, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    GameObject& parent = GameObject::Create("parent");
    Owner& owner = GameObject::Create("child", &parent.GetTransform()).AddComponent<Owner>();
    Counter counter;
    const RoutineHandle handle = StartRoutine(owner, EveryFrame(counter));
    Frames(2);
    ASSERT_EQ(counter.resumes, 2);
    row.stop(owner, parent, handle);
    // Three frames are more than any row needs, so a routine that went on running would show as
    // extra resumes: 2 + 0 or 2 + 1 is expected, not 5.
    Frames(3);
    EXPECT_EQ(counter.resumes, 2 + row.framesUntilStopped);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(counter.destroyed, 1);
    // Zero also means that the helper routine of the last row has finished.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    // Clears away whatever the row left behind, since some rows destroy nothing or only the
    // component.
    Object::DestroyImmediate(&parent);
  }
}

TEST_F(RoutineTest, ReactivatingTheOwnerDoesNotBringTheRoutineBack) {
  Owner& owner = MakeOwner();
  const RoutineHandle handle = StartRoutine(owner, EveryFrame(a));
  owner.GetGameObject().SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  owner.GetGameObject().SetActive(true);
  Frames(3);
  // The first resume would have come in the next frame, but the routine was stopped before any
  // frame ran.
  EXPECT_EQ(a.resumes, 0);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DeactivatedOwnerLongTimerIsFreedWithoutWaitingForTheTimer) {
  Owner& owner = MakeOwner();
  int destroyed = 0;
  StartRoutine(owner, WaitsLong(destroyed));
  owner.GetGameObject().SetActive(false);
  // One frame advances the time by 0.125 s, far from the 1000 s of the timer, so the timer cannot
  // be what ended the routine.
  Frames(1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
  Owner& owner = MakeOwner();
  owner.GetGameObject().SetActive(false);
  const RoutineHandle handle = StartRoutine(owner, EveryFrame(a));
  // An empty handle tells the caller that nothing was started; activating the object later does
  // not make up for it.
  EXPECT_EQ(handle, RoutineHandle());
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
  owner.GetGameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(a.resumes, 0);
  EXPECT_EQ(a.destroyed, 0);  // its body never began
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  Owner& owner = MakeOwner();
  StartRoutine(owner, EveryFrame(a));
  // Unlike deactivating the object, disabling its component leaves the routines alone.
  owner.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(a.resumes, 2);
}

TEST_F(RoutineTest, RoutineThatStopsItselfGoesOnToItsNextWaitAndNeverResumes) {
  RoutineHandle self;
  int afterStop = 0;
  int resumedAfterStop = 0;
  int destroyed = 0;
  // The routine receives a reference to self while self is still empty; the assignment completes
  // before the first frame resumes it.
  self = StartRoutine(MakeOwner(), StopsItself(self, afterStop, resumedAfterStop, destroyed));
  Frames(1);
  EXPECT_EQ(afterStop, 1);
  EXPECT_EQ(destroyed, 1);  // destroyed once its resume returned
  Frames(2);
  EXPECT_EQ(resumedAfterStop, 0);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideStopsItselfAndItsSiblings) {
  Owner& owner = MakeOwner();
  Owner& other = MakeOwner("other");
  int afterStop = 0;
  StartRoutine(owner, EveryFrame(a));
  StartRoutine(other, EveryFrame(b));
  StartRoutine(owner, StopsAllOfOwner(owner, afterStop));
  Frames(3);
  EXPECT_EQ(afterStop, 1);
  EXPECT_EQ(a.destroyed, 1);
  // At most one resume, because the test leaves open whether the sibling runs before or after the
  // routine that stops it in the first frame.
  EXPECT_LE(a.resumes, 1);
  EXPECT_EQ(b.resumes, 3);
  // The one left is the routine of the other owner.
  EXPECT_EQ(RoutineScheduler::Count(), 1u);
}

TEST_F(RoutineTest, SharedSchedulerBelongsToNoObjectAndStopsOnlyItsOwn) {
  Owner& starter = MakeOwner();
  const RoutineHandle shared = SharedRoutines::Start(EveryFrame(a));
  SharedRoutines::Start(EveryFrame(a));
  StartRoutine(MakeOwner("bound"), EveryFrame(b));
  Object::DestroyImmediate(&starter.GetGameObject());
  Frames(2);
  // Two routines share this counter, so two frames give four resumes, although the object named
  // starter is gone.
  EXPECT_EQ(a.resumes, 4);
  EXPECT_TRUE(shared.IsRunning());
  SharedRoutines::StopAll();
  Frames(2);
  EXPECT_EQ(a.resumes, 4);
  EXPECT_EQ(a.destroyed, 2);
  EXPECT_FALSE(shared.IsRunning());
  // The bound routine ran through all four frames; stopping the shared ones did not touch it.
  EXPECT_EQ(b.resumes, 4);
  EXPECT_EQ(b.destroyed, 0);
}

TEST_F(RoutineTest, StaleHandlesNameNothingAfterTheirSlotIsReused) {
  const RoutineHandle first = SharedRoutines::Start(EveryFrame(a));
  SharedRoutines::Stop(first);
  const RoutineHandle second = SharedRoutines::Start(EveryFrame(a));
  StopRoutine(first);  // must not touch the routine now in the same slot
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  EXPECT_NE(first, second);
}

TEST_F(RoutineTest, TheEndOfTheRunDestroysWaitingRoutines) {
  SharedRoutines::Start(EveryFrame(a));
  StartRoutine(MakeOwner(), EveryFrame(a));
  // Ending the runtime must destroy routines that are still waiting, both shared and owned. The
  // counter is a fixture member and outlives them.
  runtime.reset();
  EXPECT_EQ(a.destroyed, 2);
  runtime.emplace();
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}
