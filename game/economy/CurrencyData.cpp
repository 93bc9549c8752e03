/*
 * Stores a currency amount, lets the save hook run, and only then tells the counters, passing them
 * the change rather than the new total.
 */
#include "game/economy/CurrencyData.h"

namespace vorn {

void CurrencyData::SetCurrencyValue(double value) {
  amount = value > 0 ? value : 0;
  if (onStored) onStored();
}

double CurrencyData::SetCurrency(double value, bool isAnimated) {
  // Read before the store: with 30 held, setting -5 stores 0 and reports -30, not -35.
  const double previous = Currency();
  SetCurrencyValue(value);
  OnVisibleCurrencyUpdate.Invoke(Currency() - previous, isAnimated);
  return Currency();
}

double CurrencyData::SetCurrency(double value, engine::Vec3 senderPos,
                                 std::function<void()> onComplete) {
  const double previous = Currency();
  SetCurrencyValue(value);
  OnCurrencyUpdateFlow.Invoke(Currency() - previous, senderPos, std::move(onComplete));
  return Currency();
}

}  // namespace vorn
