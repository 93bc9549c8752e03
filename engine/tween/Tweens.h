#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Creates, runs and kills tweens. Tweens run in the frame loop's Tweens phase, in the order they
// were created; a tween created during an update starts stepping in the next one. Every tween
// starts with the default ease (OutQuad; punches and shakes Linear), one loop and no delay.
class Tweens {
 public:
  // Generic value tween: reads its start value with getter() when it starts, then writes the
  // eased value with setter(value) every step. Give it a target (SetTarget) when the setter
  // touches an object, so that it stops once that object is destroyed.
  template <class G, class S>
  static Tween To(G getter, S setter, float end, float duration) {
    return ToFloat(std::move(getter), std::move(setter), end, duration);
  }
  template <class G, class S>
  static Tween To(G getter, S setter, Vec2 end, float duration) {
    return ToValue([g = std::move(getter)]() { return Vec4(g(), 0, 0); },
                   [s = std::move(setter)](const Vec4& v) { s(Vec2(v)); }, Vec4(end, 0, 0),
                   duration);
  }
  template <class G, class S>
  static Tween To(G getter, S setter, Vec3 end, float duration) {
    return ToValue([g = std::move(getter)]() { return Vec4(g(), 0); },
                   [s = std::move(setter)](const Vec4& v) { s(Vec3(v)); }, Vec4(end, 0), duration);
  }
  template <class G, class S>
  static Tween To(G getter, S setter, Vec4 end, float duration) {
    return ToValue(std::move(getter), std::move(setter), end, duration);
  }
  // A float from `from` to `to`, handed to onValue at every step.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Transform tweens; the transform is their target.
  static Tween Move(Transform& transform, const Vec3& worldPosition, float duration);
  static Tween MoveLocal(Transform& transform, const Vec3& localPosition, float duration);
  // Local scale.
  static Tween Scale(Transform& transform, const Vec3& scale, float duration);
  static Tween Scale(Transform& transform, float uniformScale, float duration);
  // World rotation along the shorter arc; an ease or curve beyond 0..1 overshoots the arc.
  static Tween Rotate(Transform& transform, const Quat& worldRotation, float duration);
  static Tween Rotate(Transform& transform, const Vec3& worldEulerDegrees, float duration);
  static Tween RotateLocal(Transform& transform, const Quat& localRotation, float duration);

  // Swings the local position / local scale by `punch` and back, `vibrato` times with decreasing
  // strength; elasticity (0..1) is how far each swing goes back past the start. Ends exactly at
  // the start value.
  static Tween PunchPosition(Transform& transform, const Vec3& punch, float duration,
                             int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  // Shakes the local position: vibrato moves per second in random directions, each at most
  // `randomness` degrees away from reversing the previous one, `strength` far (per axis), fading
  // to nothing when fadeOut is set. Ends exactly at the start position.
  static Tween ShakePosition(Transform& transform, float duration, float strength = 1,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform& transform, float duration, const Vec3& strength,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);

  [[nodiscard]] static Sequence CreateSequence();
  // Calls `callback` after `seconds`; in real time unless realTime is false.
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = true);

  // Kills every tween whose target is `target` (completing them first if asked, in creation
  // order); returns how many. Tweens inside sequences are killed too; the sequence goes on.
  static int Kill(const Object* target, bool complete = false);
  static int KillById(TweenId id, bool complete = false);
  static int KillAll(bool complete = false);
  [[nodiscard]] static bool IsTweening(const Object* target);
  [[nodiscard]] static bool IsTweeningId(TweenId id);
  // Live tweens and sequences, including those inside sequences.
  [[nodiscard]] static int ActiveCount();

  // Reserves room for this many tweens and sequences, so that no allocation happens below it.
  static void SetCapacity(int tweeners, int sequences);

  // One step of every top-level tween: scaled ones by scaledDelta, unscaled ones by
  // unscaledDelta. The frame loop's Tweens phase calls it with the frame's deltas.
  static void Update(float scaledDelta, float unscaledDelta);
  // Plugs Update into the frame loop.
  static void Install();

 private:
  static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
  static Tween ToValue(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                       const Vec4& end, float duration);
};

}  // namespace engine
