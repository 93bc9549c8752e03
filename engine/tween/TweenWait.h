#pragma once
#include "engine/routine/Cancellation.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"

namespace engine {

// The predicate behind waiting for a tween: done once it is no longer active (played out,
// completed or killed, its target's destruction included).
class TweenEnded {
 public:
  explicit TweenEnded(Tween tween) noexcept : tween_(tween) {}
  bool operator()() const noexcept { return !tween_.IsActive(); }

 private:
  Tween tween_;
};

// Until the tween has ended; no suspension if it already has. Ask tween.IsComplete() after the
// wait to tell a played-out tween from a killed one. `co_await tween` is the same without a token.
[[nodiscard]] inline PredicateWait<TweenEnded, true> WaitForTween(Tween tween,
                                                                  CancellationToken token = {}) {
  return PredicateWait<TweenEnded, true>(TweenEnded(tween), std::move(token));
}
[[nodiscard]] inline PredicateWait<TweenEnded, true> operator co_await(Tween tween) {
  return WaitForTween(tween);
}

}  // namespace engine
