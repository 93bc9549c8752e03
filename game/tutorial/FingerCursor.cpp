/*
 * Drives one child picture as a pointer mark: its anchored position follows the calls, its scale
 * shows the press, and enabling the image alone shows or hides it. Initialize has to run before
 * the first press, because each press and release is measured from the scale it reads.
 */
#include "game/tutorial/FingerCursor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace vorn {

void FingerCursor::OnCreate() {
  rectTransform = GetComponent<engine::RectTransform>();
  image = GetGameObject().GetComponentInChildren<engine::Image>(true);
}

engine::RectTransform* FingerCursor::ImageRect() const {
  engine::Image* picture = image.Get();
  return picture != nullptr ? picture->GetRectTransform() : nullptr;
}

void FingerCursor::Initialize() {
  // This is taken as the rest scale, so it must be read while the picture is not shrunk by a
  // press.
  if (engine::RectTransform* rect = ImageRect()) defaultScale = rect->GetTransform().LocalScale();
}

void FingerCursor::SetPosition(engine::Vec3 position) {
  if (engine::RectTransform* rect = ImageRect()) rect->SetAnchoredPosition3D(position);
}

void FingerCursor::SetState(bool isTouchDown) {
  engine::RectTransform* rect = ImageRect();
  if (rect == nullptr) return;
  engine::Transform& transform = rect->GetTransform();
  // A press tween still running would pull against the new one.
  engine::Tweens::Kill(&transform);
  if (isTouchDown) {
    // A press during an unfinished release starts again from full size, so quick taps all shrink
    // by the same amount.
    transform.SetLocalScale(defaultScale);
    static_cast<void>(
        engine::Tweens::Scale(transform, defaultScale * PRESSED_SCALE, PRESS_SECONDS));
  } else {
    static_cast<void>(engine::Tweens::Scale(transform, defaultScale, PRESS_SECONDS));
  }
}

void FingerCursor::SetActivation(bool activate) {
  if (engine::Image* picture = image.Get()) picture->SetEnabled(activate);
}

}  // namespace vorn
