#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Math.h"
#include "engine/ui/ListenerList.h"
#include "game/audio/Sound.h"

namespace vorn {

// One currency, an authored asset shared by its counters. The amount is the saved value
// "Vorn.Currency." + key, which CurrencySystem keeps in the save data; a change is stored at
// once, and the counters hear of it through the two callback slots.
class CurrencyData {
 public:
  static constexpr const char* SAVE_KEY_PREFIX = "Vorn.Currency.";

  // Authored.
  std::string key;
  std::string icon;  // sprite of the counter and of the flying coins
  SoundPtr sound;    // played when the shown amount changes
  bool willAbbrivate = true;
  bool willFormat = true;     // when not abbreviated: group digits in thousands
  std::string specialFormat;  // optional text around the amount, "{0}" = the amount
  bool willTrackFlow = true;  // the counter listens for flying-coin updates
  double currenyPerPoint = 10;
  std::uint32_t maxAmount = 50;

  // The shown amount must change by delta (instant when the flag is set).
  engine::ListenerList<double, bool> OnVisibleCurrencyUpdate;
  // The shown amount must change by delta once coins have flown from the world point.
  engine::ListenerList<double, engine::Vec3, std::function<void()>> OnCurrencyUpdateFlow;

  [[nodiscard]] const std::string& Key() const noexcept { return key; }
  [[nodiscard]] const std::string& IconSprite() const noexcept { return icon; }
  [[nodiscard]] const SoundPtr& Sound() const noexcept { return sound; }
  [[nodiscard]] bool WillAbbrivate() const noexcept { return willAbbrivate; }
  [[nodiscard]] bool WillFormat() const noexcept { return willFormat; }
  [[nodiscard]] const std::string& SpecialFormat() const noexcept { return specialFormat; }
  [[nodiscard]] bool WillTrackFlow() const noexcept { return willTrackFlow; }
  [[nodiscard]] double CurrencyPerPoint() const noexcept { return currenyPerPoint; }
  [[nodiscard]] std::uint32_t MaxAmount() const noexcept { return maxAmount; }
  [[nodiscard]] std::string SaveKey() const { return SAVE_KEY_PREFIX + key; }

  [[nodiscard]] double Currency() const noexcept { return amount; }
  // Stores `value`, anything not above 0 as 0, and hands it to the save data.
  void SetCurrencyValue(double value);

  double SetCurrency(double value, bool isAnimated = false);
  double SetCurrency(double value, engine::Vec3 senderPos, std::function<void()> onComplete = {});
  double AddCurrency(double value, bool isAnimated = false) {
    return SetCurrency(Currency() + value, isAnimated);
  }
  double AddCurrency(double value, engine::Vec3 senderPos, std::function<void()> onComplete = {}) {
    return SetCurrency(Currency() + value, senderPos, std::move(onComplete));
  }

  // The stored amount itself, for the save pass of CurrencySystem.
  double& StoredAmount() noexcept { return amount; }
  // Runs after each change; CurrencySystem puts the new amount into the save data with it.
  std::function<void()> onStored;

 private:
  double amount = 0;
};

using CurrencyDataPtr = std::shared_ptr<CurrencyData>;

}  // namespace vorn
