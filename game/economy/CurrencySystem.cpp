/*
 * Connects the authored currencies to saving: while the system is initialized, each currency's
 * stored callback triggers a save, and the save pass visits each amount under that currency's own
 * key. Null entries in the list are skipped throughout.
 */
#include "game/economy/CurrencySystem.h"

#include <algorithm>

#include "game/core/SaveVisitor.h"

namespace vorn {

CurrencyData* CurrencySystem::GetCurrency(std::string_view key) const {
  const auto found = std::find_if(
      currencyScriptables.begin(), currencyScriptables.end(),
      [&](const CurrencyDataPtr& data) { return data != nullptr && data->Key() == key; });
  return found != currencyScriptables.end() ? found->get() : nullptr;
}

void CurrencySystem::SetDefaults() {
  for (const CurrencyDataPtr& data : currencyScriptables)
    if (data != nullptr) data->StoredAmount() = 0;
}

void CurrencySystem::Initialize() {
  // The callbacks outlive this call inside the currency data, so they hold a Ref and do nothing
  // once the system is gone.
  const engine::Ref<CurrencySystem> self(*this);
  for (const CurrencyDataPtr& data : currencyScriptables)
    if (data != nullptr)
      data->onStored = [self] {
        if (CurrencySystem* system = self.Get()) system->Save();
      };
}

void CurrencySystem::DeInitialize() {
  for (const CurrencyDataPtr& data : currencyScriptables)
    if (data != nullptr) data->onStored = nullptr;
}

void CurrencySystem::VisitSaved(SaveVisitor& visitor) {
  for (const CurrencyDataPtr& data : currencyScriptables)
    if (data != nullptr) visitor.Field(data->SaveKey(), data->StoredAmount());
}

}  // namespace vorn
