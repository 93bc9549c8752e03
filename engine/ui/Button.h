#pragma once
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Runs its click listeners when clicked while interactable. Put it beside (or above) a graphic
// that is a raycast target, or pointers never reach it.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  [[nodiscard]] ListenerList<>& OnClick() noexcept { return onClick_; }
  // A click from code: the same as a pointer click.
  void Click();
  void OnPointerClick(const PointerEventData& data) override;

 private:
  ListenerList<> onClick_;
};

}  // namespace engine
