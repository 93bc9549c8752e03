/*
 * Clicks and code share one setter, which stores the value before listeners run.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
