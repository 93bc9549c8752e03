#pragma once
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

namespace engine {

// The scheduler that belongs to no object: its routines run until they end or are stopped,
// whatever happens to the objects that started them. Same stepping as component routines.
class SharedRoutines {
 public:
  static RoutineHandle Start(Routine routine) {
    return RoutineScheduler::Start(nullptr, std::move(routine));
  }
  static void Stop(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
  // Stops every routine of the shared scheduler and none bound to a component.
  static void StopAll() { RoutineScheduler::StopAllShared(); }
};

}  // namespace engine
