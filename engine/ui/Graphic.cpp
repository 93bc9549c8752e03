/*
 * Derives what a graphic needs for drawing from its object and the hierarchy at each call. An own
 * alpha of 0.8 under a group at 0.5 is drawn at 0.4.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawnColor() const {
  return color_.WithAlpha(color_.a * CanvasGroup::CombinedFor(GetGameObject()).alpha);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
  // The canvas found may be nested in another, hence the step to its root.
  Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
  return canvas ? &canvas->RootCanvas() : nullptr;
}

}  // namespace engine
