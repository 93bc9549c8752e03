#pragma once
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"

// Routines bound to a component:
//   handle_ = StartRoutine(*this, FadeIn(0.3f));
//   StopRoutine(handle_);  StopAllRoutines(*this);
// The routine's first step runs inside StartRoutine, up to its first wait (an exception thrown
// before that reaches the caller); later steps run in the frame loop's Routines phase (after
// the per-frame hooks) or EndOfFrame phase. It ends for good when it returns, when it is
// stopped, and when its owner is destroyed or its object leaves the active hierarchy: a dead or
// deactivated owner never resumes it, and reactivating the object does not bring it back.
// A routine stopped while it runs (stopping itself, or stopped by what it calls) carries on to
// its next wait and is destroyed there. An exception that ends a later step reaches the caller
// of FrameLoop::Step once the phase is done; OperationCancelled ends a routine quietly.
namespace engine {

// Nothing starts (empty handle) if `owner`'s object is not active in the hierarchy.
inline RoutineHandle StartRoutine(Component& owner, Routine routine) {
  return RoutineScheduler::Start(&owner, std::move(routine));
}
// Stops the routine, whoever runs it; a finished or empty handle is ignored.
inline void StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
// Stops every routine started on `owner`.
inline void StopAllRoutines(Component& owner) { RoutineScheduler::StopAllOf(owner); }

}  // namespace engine
