#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace vorn {

// Shrinks a button a little while it is pressed and lets it spring back on release.
class AnimatedButton final : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  float onPressScaleMultiplier = 0.95f;
  float scaleAnimTime = 0.1f;

  // Each stops the running press tween and tweens from wherever the scale is.
  void OnFingerDown();
  void OnFingerUp();

  void OnPointerDown(const engine::PointerEventData& /*data*/) override { OnFingerDown(); }
  void OnPointerUp(const engine::PointerEventData& /*data*/) override { OnFingerUp(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Vec3 initScale{1, 1, 1};
  engine::Vec3 pressedScale{1, 1, 1};
};

}  // namespace vorn
