/*
 * Applies an on/off state to the switch: the knob moves along x, by tween or at once, while the
 * colours are set directly; an empty authored reference skips just its own step.
 */
#include "game/ui/SettingsSlider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace vorn {

void SettingsSlider::OnStatusChange(bool isActive, float duration) {
  tween.Kill();
  if (engine::RectTransform* knob = markTransform.Get()) {
    // Only x changes, between -110 and -40; y stays where the knob is.
    const engine::Vec2 to{isActive ? ACTIVE_X : INACTIVE_X, knob->AnchoredPosition().y};
    if (duration > 0) {
      tween = engine::UiTweens::AnchorPos(*knob, to, duration);
    } else {
      knob->SetAnchoredPosition(to);
    }
  }
  if (engine::Image* image = background.Get())
    image->SetColor(isActive ? activeBackgroundColor : inactivateBackgroundColor);
  if (engine::Image* image = mark.Get())
    image->SetColor(isActive ? activeMarkColor : inactivateMarkColor);
}

}  // namespace vorn
