/*
 * Sends pointer and code clicks through one interactable check to the listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) { Click(); }

}  // namespace engine
