/*
 * Wires the background button to the disappearance and ends the pop-up's life after it. The part
 * getters look a component up on first use and keep it, searching again whenever the reference is
 * empty. A background tap asks not to deactivate the object, so the destruction routine can still
 * run.
 */
#include "game/ui/BasePopUp.h"

#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vorn {

engine::RectTransform* BasePopUp::contentsRectTransform() {
  if (!_contentsRectTransform) {
    const engine::Transform& transform = GetTransform();
    if (transform.ChildCount() > 0)
      _contentsRectTransform =
          transform.GetChild(0).GetGameObject().GetComponent<engine::RectTransform>();
  }
  return _contentsRectTransform.Get();
}

engine::Graphic* BasePopUp::backgroundGraphic() {
  if (!_backGroundGraphic) _backGroundGraphic = GetComponent<engine::Graphic>();
  return _backGroundGraphic.Get();
}

engine::Button* BasePopUp::backgroundButton() {
  if (!_backgroundButton)
    _backgroundButton = GetGameObject().GetComponentInChildren<engine::Button>(true);
  return _backgroundButton.Get();
}

void BasePopUp::Initialize() {
  if (engine::Button* button = backgroundButton())
    button->OnClick().AddListener([self = engine::Ref<BasePopUp>(this)] {
      if (BasePopUp* popUp = self.Get()) popUp->OnBackgroundTap();
    });
}

void BasePopUp::OnDisappearingComplete() {
  BaseWindow::OnDisappearingComplete();
  // The window's disappearance routine still uses the window after this hook, so destruction is
  // put off; the check keeps a second completion from starting it twice.
  if (!destruction.IsRunning()) destruction = engine::StartRoutine(*this, DestroyAtEndOfFrame());
}

// A pop-up destroyed by other means meanwhile takes this routine with it.
engine::Routine BasePopUp::DestroyAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  engine::Object::Destroy(&GetGameObject());
}

}  // namespace vorn
