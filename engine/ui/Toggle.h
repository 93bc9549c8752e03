#pragma once
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click while interactable flips it. Value-changed listeners hear every
// change of IsOn with the new value, whether it came from a click or from SetIsOn.
class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  [[nodiscard]] bool IsOn() const noexcept { return isOn_; }
  // Notifies only when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) noexcept { isOn_ = on; }
  [[nodiscard]] ListenerList<bool>& OnValueChanged() noexcept { return onValueChanged_; }
  void OnPointerClick(const PointerEventData& data) override;

 private:
  bool isOn_ = true;
  ListenerList<bool> onValueChanged_;
};

}  // namespace engine
