#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run backwards
};

// A handle to a running tween or sequence: slot index plus generation. It stays safe to use
// after the tween is gone: every setter is then a no-op and every query answers "not active".
// Setters return the handle so that calls chain; configure a tween in the frame it is created
// (delay and loops before it is added to a sequence).
class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // Shapes the course by a curve read at normalised time 0..1 (instead of an ease).
  Tween SetEase(const AnimationCurve& curve) const;
  // Seconds before it starts; its start value is read when the delay is over. Ignored once started.
  Tween SetDelay(float seconds) const;
  // Number of loops, -1 for endless (counted as one inside a sequence). Values below 1 other than
  // -1 are taken as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Tween SetId(TweenId id) const;
  // The object it animates: killed with Tweens::Kill(target), and killed silently (no callbacks)
  // once the target is destroyed. Tweens of transforms have their transform as target, and keep
  // it: for them this is a no-op.
  Tween SetTarget(Object* target) const;
  // true: advanced by unscaled (real) time, unaffected by the time scale. For top-level tweens;
  // a tween in a sequence follows its sequence.
  Tween SetUpdate(bool unscaled) const;
  Tween OnComplete(std::function<void()> callback) const;
  // After every step that changed its value.
  Tween OnUpdate(std::function<void()> callback) const;
  // When it goes away: killed, completed, or its sequence gone. Not when its target was destroyed.
  Tween OnKill(std::function<void()> callback) const;
  Tween Pause() const;
  Tween Play() const;

  // Stops it. With complete: it first jumps to its end value and runs its completion callback
  // (a sequence also runs the callbacks of the entries not reached yet, in time order).
  // Requested from a callback during an update, it takes effect once the current callback returns.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  // Alive and not yet finished (a finished tween in a sequence is no longer active).
  [[nodiscard]] bool IsActive() const noexcept;
  // It reached its end (played out or completed by a kill). Answered for a tween that is gone as
  // long as its slot has not been taken by a later tween and freed again.
  [[nodiscard]] bool IsComplete() const noexcept;
  [[nodiscard]] bool IsPlaying() const noexcept;
  // Seconds played after the delay, over all loops; 0 for a tween that is gone.
  [[nodiscard]] float Elapsed() const noexcept;
  // Seconds of one loop, or of all loops (infinity for endless ones); 0 for a tween that is gone.
  [[nodiscard]] float Duration(bool includeLoops = true) const noexcept;

  [[nodiscard]] std::uint32_t Index() const noexcept { return index_; }
  [[nodiscard]] std::uint32_t Generation() const noexcept { return generation_; }
  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

 private:
  friend class TweenPool;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
