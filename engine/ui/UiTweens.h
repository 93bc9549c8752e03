#pragma once

#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI values. Each tween's target is the component it writes, so it ends quietly once
// that component is destroyed.
class UiTweens {
 public:
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween AnchorPos(RectTransform& rect, Vec2 position, float duration);
  static Tween AnchorPos3D(RectTransform& rect, const Vec3& position, float duration);
};

}  // namespace engine
