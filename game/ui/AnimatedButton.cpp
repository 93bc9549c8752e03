/*
 * Press and release tween the button's own transform between two scales measured once at creation,
 * and both go through the same kill-then-tween step.
 */
#include "game/ui/AnimatedButton.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace vorn {

void AnimatedButton::OnCreate() {
  initScale = GetTransform().LocalScale();
  // Computed once: scale 1 with multiplier 0.95 gives 0.95, and later multiplier changes have no
  // effect.
  pressedScale = initScale * onPressScaleMultiplier;
}

void AnimatedButton::OnFingerDown() {
  engine::Tweens::Kill(&GetTransform());
  static_cast<void>(engine::Tweens::Scale(GetTransform(), pressedScale, scaleAnimTime));
}

void AnimatedButton::OnFingerUp() {
  engine::Tweens::Kill(&GetTransform());
  static_cast<void>(engine::Tweens::Scale(GetTransform(), initScale, scaleAnimTime));
}

void AnimatedButton::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }

}  // namespace vorn
