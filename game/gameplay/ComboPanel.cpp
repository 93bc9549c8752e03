/*
 * Shows the combo state without keeping a copy of it. The bar follows a listener on ComboSystem,
 * the number follows an event, and both are connected in OnEnable and released in OnDisable.
 */
#include "game/gameplay/ComboPanel.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "game/core/events/ComboEvents.h"
#include "game/gameplay/ComboSystem.h"

namespace vorn {

ComboSystem& ComboPanel::GetComboSystem() {
  if (!_comboSystem) _comboSystem = Vorn::GetSystem<ComboSystem>();
  return *_comboSystem;
}

void ComboPanel::OnEnable() {
  if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(1);
  // The returned handle is kept because OnDisable needs it to remove this lambda.
  durationListener = GetComboSystem().OnComboDurationChange.AddListener(
      [this](float percentage) { OnComboDurationChange(percentage); });
  EventManager::Register<&ComboPanel::OnComboMultiplierChange>(*this);
}

void ComboPanel::OnDisable() {
  // The system may be gone already when the game shuts down.
  if (ComboSystem* combo = _comboSystem.Get())
    combo->OnComboDurationChange.RemoveListener(durationListener);
  EventManager::Unregister<&ComboPanel::OnComboMultiplierChange>(*this);
}

void ComboPanel::OnComboDurationChange(float percentage) {
  // The value is the time left, so the bar shows the time used: 0.25 left fills it to 0.75.
  if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(1 - percentage);
}

void ComboPanel::OnComboMultiplierChange(const ComboMultiplierChangeEvent& event) {
  if (engine::Text* text = multiplierText.Get())
    text->SetText(fmt::format(MULTIPLIER_FORMAT, event.ComboMultiplier()));
}

}  // namespace vorn
