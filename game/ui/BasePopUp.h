#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/IPopUp.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace vorn {

// The pop-up protocol: a tap on the background button starts the disappearance, and at the
// end of the frame in which a disappearance completes the pop-up destroys its object. The next
// opening makes a fresh copy from the template. Layout: the background graphic on the pop-up's
// own object, the content panel as its first child, the background button the first button
// found from the pop-up's object down.
class BasePopUp : public BaseWindow, public IPopUp {
 public:
  void OnBackgroundTap() override { Disappear(std::nullopt, std::nullopt, false); }

 protected:
  void Initialize() override;
  void OnDisappearingComplete() override;

  [[nodiscard]] engine::RectTransform* contentsRectTransform();
  [[nodiscard]] engine::Graphic* backgroundGraphic();
  [[nodiscard]] engine::Button* backgroundButton();

 private:
  engine::Routine DestroyAtEndOfFrame();

  engine::Ref<engine::RectTransform> _contentsRectTransform;
  engine::Ref<engine::Graphic> _backGroundGraphic;
  engine::Ref<engine::Button> _backgroundButton;
  engine::RoutineHandle destruction;
};

}  // namespace vorn
