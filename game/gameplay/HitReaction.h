#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/AnimationCurve.h"

namespace vorn {

// The tilt of something that was hit, shared by cars, blocks and pipes.
struct HitReaction {
  static constexpr float DURATION = 0.2f;

  // The world Euler angles the model tilts towards: about the reference's side axis when pushed
  // along its length, about its length when pushed from the side.
  [[nodiscard]] static engine::Vec3 TargetEuler(const engine::Vec3& hitDirection,
                                                const engine::Transform& reference, float angle);
  // Rotates the model towards the target over DURATION, shaped by the curve (one that rises and
  // falls back gives a tilt that returns).
  static void Play(engine::Transform& model, const engine::Transform& reference,
                   const engine::Vec3& hitDirection, float angle,
                   const engine::AnimationCurve& ease, bool stopEarlier);

  // Rises to full tilt half way and falls back.
  [[nodiscard]] static engine::AnimationCurve DefaultEase();
};

}  // namespace vorn
