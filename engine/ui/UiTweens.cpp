/*
 * Builds tweens over UI properties from a getter and setter pair, with the component set as the
 * tween's target. The lambdas hold a plain pointer to it, so it must be alive whenever they run.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
      .SetTarget(g);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  // Reads the graphic's own alpha, not the drawn one; otherwise the canvas groups' alpha would be
  // written into the colour and applied twice.
  return Tweens::To([g] { return g->GetColor().a; }, [g](float a) { g->SetAlpha(a); }, alpha,
                    duration)
      .SetTarget(g);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 position, float duration) {
  RectTransform* r = &rect;
  // The setter adds the anchor reference of the moment, so the element follows its anchors if the
  // parent is resized midway.
  return Tweens::To([r] { return r->AnchoredPosition(); },
                    [r](Vec2 p) { r->SetAnchoredPosition(p); }, position, duration)
      .SetTarget(r);
}

Tween UiTweens::AnchorPos3D(RectTransform& rect, const Vec3& position, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->AnchoredPosition3D(); },
                    [r](Vec3 p) { r->SetAnchoredPosition3D(p); }, position, duration)
      .SetTarget(r);
}

}  // namespace engine
