#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/routine/Coroutine.h"

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

namespace engine {

class Component;

// The one machinery behind component routines, the shared scheduler and awaited tasks. Game
// code uses StartRoutine / SharedRoutines and the waits; this is their back end.
//
// Every started routine has a slot. A suspended routine is parked in exactly one wait list:
// next-frame waits in a list, longer frame and timer waits in heaps ordered by due frame / due
// time (a routine waiting on those costs nothing per frame), predicate and cancellable waits in a
// list polled once per frame, end-of- frame waits in a list drained in the EndOfFrame phase. A
// parked entry names the slot and the wait's serial, so entries of stopped routines are dropped
// when they come up.
class RoutineScheduler {
 public:
  enum class Clock { Frames, Scaled, Unscaled };

  // A null owner puts the routine on the shared scheduler.
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllOf(Component& owner);
  static void StopAllShared();
  [[nodiscard]] static bool IsRunning(RoutineHandle handle) noexcept;
  // Routines started and not yet finished or stopped (owners that died count until swept).
  [[nodiscard]] static std::size_t Count() noexcept;

  // The clock's current reading: the frame number, or scaled / unscaled seconds since start.
  [[nodiscard]] static double Now(Clock clock) noexcept;
  // A due reading counts as reached within a microsecond, so that a wait of exactly n frames'
  // worth of time does not slip a frame through rounding of the accumulated time.
  [[nodiscard]] static bool Reached(Clock clock, double due) noexcept;

  // Parks routine `root` with `leaf` as the frame to resume. Called by the waits.
  // Until the clock reads `amount` more than it does now.
  static void ParkFor(std::uint32_t root, coro::coroutine_handle<> leaf, Clock clock,
                      double amount);
  static void ParkUntilEndOfFrame(std::uint32_t root, coro::coroutine_handle<> leaf);
  using ReadyCheck = bool (*)(void* wait);
  // `ready(wait)` is asked once per frame, from the frame after this one on.
  static void ParkPolled(std::uint32_t root, coro::coroutine_handle<> leaf, ReadyCheck ready,
                         void* wait);

  static void RunRoutinesPhase();
  static void RunEndOfFramePhase();
  static void Install();
  static void Reset();
};

}  // namespace engine
