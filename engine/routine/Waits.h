#pragma once
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/Cancellation.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

// What a routine or task can `co_await`. Every wait takes an optional cancellation token: a
// cancelled token ends the wait (at once if it is already cancelled, otherwise at the next frame
// check) by throwing OperationCancelled from the co_await. Waits that do suspend resume on a
// later frame, never in the frame they began, except WaitForEndOfFrame.
//
// g++ 12 destroys braced temporaries inside a co_await expression twice, closures with captures
// among them: build a capturing predicate in its own statement and pass it by name,
//   auto faded = [&group] { return group.Alpha() <= 0; };
//   co_await WaitUntil(faded);
// and never write a coroutine lambda with captures (its captures dangle after the first
// suspension anyway); give a routine what it needs as parameters.
namespace engine {

// Waits on a clock: frames, scaled seconds (follow the time scale; scale 0 freezes them) or
// real seconds, or the end of the current frame.
class [[nodiscard]] ClockWait {
 public:
  enum class Kind { Frames, Seconds, RealSeconds, EndOfFrame };
  ClockWait(Kind kind, double amount, CancellationToken token) noexcept
      : kind_(kind), amount_(amount), token_(std::move(token)) {}

  bool await_ready() const noexcept { return token_.IsCancellationRequested(); }
  template <RoutinePromise P>
  void await_suspend(coro::coroutine_handle<P> self) {
    Park(self.promise().root, self);
  }
  void await_resume() const { token_.ThrowIfCancellationRequested(); }

 private:
  void Park(std::uint32_t root, coro::coroutine_handle<> leaf);
  static bool Ready(void* self);

  Kind kind_;
  double amount_;
  double due_ = 0;
  CancellationToken token_;
};

// Resumes once `predicate()` reads `UNTIL`; asked when awaited (no suspension if it already
// does) and then once per frame in the Routines phase. An exception from the predicate is
// rethrown from the co_await.
template <class F, bool UNTIL>
class [[nodiscard]] PredicateWait {
 public:
  PredicateWait(F predicate, CancellationToken token)
      : predicate_(std::move(predicate)), token_(std::move(token)) {}

  bool await_ready() { return token_.IsCancellationRequested() || Done(); }
  template <RoutinePromise P>
  void await_suspend(coro::coroutine_handle<P> self) {
    RoutineScheduler::ParkPolled(self.promise().root, self, &Ready, this);
  }
  void await_resume() const {
    if (error_) std::rethrow_exception(error_);
    token_.ThrowIfCancellationRequested();
  }

 private:
  bool Done() { return static_cast<bool>(predicate_()) == UNTIL; }
  static bool Ready(void* self) {
    auto* wait = static_cast<PredicateWait*>(self);
    if (wait->token_.IsCancellationRequested()) return true;
    try {
      return wait->Done();
    } catch (...) {
      wait->error_ = std::current_exception();
      return true;
    }
  }

  F predicate_;
  CancellationToken token_;
  std::exception_ptr error_;
};

// The predicate behind waiting for another routine.
class RoutineEnded {
 public:
  explicit RoutineEnded(RoutineHandle handle) noexcept : handle_(handle) {}
  bool operator()() const noexcept { return !handle_.IsRunning(); }

 private:
  RoutineHandle handle_;
};

// Resumes in the next frame's Routines phase.
[[nodiscard]] inline ClockWait NextFrame(CancellationToken token = {}) noexcept {
  return ClockWait(ClockWait::Kind::Frames, 1, std::move(token));
}
// Resumes `frames` frames later (at least one).
[[nodiscard]] inline ClockWait WaitFrames(int frames, CancellationToken token = {}) noexcept {
  return ClockWait(ClockWait::Kind::Frames, frames, std::move(token));
}
// Scaled game time: counts Time::DeltaTime. Always lasts at least one frame.
[[nodiscard]] inline ClockWait WaitForSeconds(float seconds,
                                              CancellationToken token = {}) noexcept {
  return ClockWait(ClockWait::Kind::Seconds, seconds, std::move(token));
}
// Real time: counts Time::UnscaledDeltaTime, whatever the time scale. At least one frame.
[[nodiscard]] inline ClockWait WaitForSecondsRealtime(float seconds,
                                                      CancellationToken token = {}) noexcept {
  return ClockWait(ClockWait::Kind::RealSeconds, seconds, std::move(token));
}
// Resumes in this frame's EndOfFrame phase (after rendering, before deferred destruction); from
// inside that phase, in the next frame's.
[[nodiscard]] inline ClockWait WaitForEndOfFrame(CancellationToken token = {}) noexcept {
  return ClockWait(ClockWait::Kind::EndOfFrame, 0, std::move(token));
}

// Also the hook for anything with a completion flag, a tween for instance:
//   auto done = [&tween] { return !tween.IsPlaying(); };  co_await WaitUntil(done);
template <class F>
requires std::is_invocable_v<F&>
[[nodiscard]] PredicateWait<F, true> WaitUntil(F predicate, CancellationToken token = {}) {
  return PredicateWait<F, true>(std::move(predicate), std::move(token));
}
template <class F>
requires std::is_invocable_v<F&>
[[nodiscard]] PredicateWait<F, false> WaitWhile(F predicate, CancellationToken token = {}) {
  return PredicateWait<F, false>(std::move(predicate), std::move(token));
}

// Until the routine has finished or was stopped (its owner's end included); no suspension if it
// is not running. `co_await handle` is the same without a token.
[[nodiscard]] inline PredicateWait<RoutineEnded, true> WaitForRoutine(
    RoutineHandle handle, CancellationToken token = {}) {
  return PredicateWait<RoutineEnded, true>(RoutineEnded(handle), std::move(token));
}
[[nodiscard]] inline PredicateWait<RoutineEnded, true> operator co_await(RoutineHandle handle) {
  return WaitForRoutine(handle);
}

}  // namespace engine
