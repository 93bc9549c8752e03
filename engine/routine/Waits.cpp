#include "engine/routine/Waits.h"

#include <algorithm>

namespace engine {
namespace {

RoutineScheduler::Clock ClockOf(ClockWait::Kind kind) noexcept {
  switch (kind) {
    case ClockWait::Kind::Seconds:
      return RoutineScheduler::Clock::Scaled;
    case ClockWait::Kind::RealSeconds:
      return RoutineScheduler::Clock::Unscaled;
    default:
      return RoutineScheduler::Clock::Frames;
  }
}

}  // namespace

void ClockWait::Park(std::uint32_t root, coro::coroutine_handle<> leaf) {
  if (kind_ == Kind::EndOfFrame) {
    // Cancellation is seen when it resumes, later in this same frame.
    RoutineScheduler::ParkUntilEndOfFrame(root, leaf);
    return;
  }
  const RoutineScheduler::Clock clock = ClockOf(kind_);
  const double amount = kind_ == Kind::Frames ? std::max(amount_, 1.0) : std::max(amount_, 0.0);
  // Only a wait that can be cancelled needs a look every frame; the others sit in a heap.
  if (!token_.CanBeCancelled()) {
    RoutineScheduler::ParkFor(root, leaf, clock, amount);
  } else {
    due_ = RoutineScheduler::Now(clock) + amount;
    RoutineScheduler::ParkPolled(root, leaf, &Ready, this);
  }
}

bool ClockWait::Ready(void* self) {
  const auto* wait = static_cast<const ClockWait*>(self);
  return wait->token_.IsCancellationRequested() ||
         RoutineScheduler::Reached(ClockOf(wait->kind_), wait->due_);
}

}  // namespace engine
