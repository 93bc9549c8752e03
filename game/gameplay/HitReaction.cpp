/*
 * Tilts a model by tweening it to an angle chosen from the push direction. Play optionally clears
 * a running tilt, then animates to TargetEuler's result along the given curve.
 */
#include "game/gameplay/HitReaction.h"

#include "engine/tween/Tweens.h"

namespace vorn {

engine::Vec3 HitReaction::TargetEuler(const engine::Vec3& hitDirection,
                                      const engine::Transform& reference, float angle) {
  const float d = glm::dot(hitDirection, reference.Forward());
  const float yaw = reference.EulerAngles().y;
  // For unit vectors, beyond 0.5 means within 60 degrees of the length axis. With angle 10, a push
  // straight along Forward has d = 1 and gives {-10, yaw, 0}.
  if (d < -0.5f) return {angle, yaw, 0};
  if (d < 0) return {0, yaw, angle};
  if (d > 0.5f) return {-angle, yaw, 0};
  if (d > 0) return {0, yaw, -angle};
  return {0, 0, 0};
}

void HitReaction::Play(engine::Transform& model, const engine::Transform& reference,
                       const engine::Vec3& hitDirection, float angle,
                       const engine::AnimationCurve& ease, bool stopEarlier) {
  if (stopEarlier) {
    // A tilt cut short would leave its returning curve ending on the tilted pose.
    engine::Tweens::Kill(&model);
    model.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  engine::Tweens::Rotate(model, TargetEuler(hitDirection, reference, angle), DURATION)
      .SetEase(ease);
}

engine::AnimationCurve HitReaction::DefaultEase() {
  // With DURATION 0.2 the peak comes at 0.1 seconds.
  return engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
}

}  // namespace vorn
