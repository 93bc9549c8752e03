/*
 * Carries a spent amount to the currency counters, and a price question whose answer comes back
 * through callbacks instead of a return value. Create only builds either event; the caller has to
 * send it. Both numbers are float, which holds every whole number only up to 16777216; 16777217
 * becomes 16777216.
 */
#pragma once
#include <functional>
#include <utility>

#include "game/core/CustomEvent.h"

namespace vorn {

// Makes every active currency counter count down by an amount.
class CurrencySpentEvent final : public CustomEvent {
 public:
  [[nodiscard]] static CurrencySpentEvent Create(float amount) noexcept {
    return CurrencySpentEvent(amount);
  }

  [[nodiscard]] float Amount() const noexcept { return amount; }

 private:
  explicit CurrencySpentEvent(float spent) noexcept : amount(spent) {}

  float amount;
};

// Asks the active currency counters whether a price is affordable; they answer through the
// callbacks (an empty one is skipped).
class IsCurrencyEnoughEvent final : public CustomEvent {
 public:
  [[nodiscard]] static IsCurrencyEnoughEvent Create(float price,
                                                    std::function<void()> haveEnoughCallback,
                                                    std::function<void()> notHaveEnoughCallback) {
    // Taken by value and moved on, so a temporary callback reaches the event without its captures
    // being copied.
    return IsCurrencyEnoughEvent(price, std::move(haveEnoughCallback),
                                 std::move(notHaveEnoughCallback));
  }

  [[nodiscard]] float Price() const noexcept { return price; }
  // The reference is valid only as long as the event. Calling an empty callback throws
  // std::bad_function_call, so test it first.
  [[nodiscard]] const std::function<void()>& HaveEnoughCallback() const noexcept {
    return haveEnoughCallback;
  }
  [[nodiscard]] const std::function<void()>& NotHaveEnoughCallback() const noexcept {
    return notHaveEnoughCallback;
  }

 private:
  IsCurrencyEnoughEvent(float cost, std::function<void()> onEnough,
                        std::function<void()> onNotEnough)
      : price(cost),
        haveEnoughCallback(std::move(onEnough)),
        notHaveEnoughCallback(std::move(onNotEnough)) {}

  float price;
  std::function<void()> haveEnoughCallback;
  std::function<void()> notHaveEnoughCallback;
};

}  // namespace vorn
