#pragma once

#include <string_view>
#include <vector>

#include "game/core/BaseSystem.h"
#include "game/economy/CurrencyData.h"

namespace vorn {

// The authored currencies, found by key. Their amounts are its saved fields; every change is
// copied into the save data at once.
class CurrencySystem final : public BaseSystem<CurrencySystem> {
 public:
  // Authored.
  std::vector<CurrencyDataPtr> currencyScriptables;

  // The first currency with exactly that key, or null.
  [[nodiscard]] CurrencyData* GetCurrency(std::string_view key) const;

  void Initialize() override;
  void DeInitialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override;
};

}  // namespace vorn
