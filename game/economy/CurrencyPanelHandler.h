#pragma once

#include <functional>
#include <string>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/economy/CurrencyData.h"

namespace vorn {

class CurrencySpentEvent;
class IsCurrencyEnoughEvent;

// The HUD counter of one currency: shows the amount, counts up or down to a new amount over
// one second, lets coins fly in from a point of the board first, and plays the currency's sound
// on every change.
class CurrencyPanelHandler final : public engine::Component {
 public:
  static constexpr float COUNT_SECONDS = 1;

  CurrencyPanelHandler(CurrencyDataPtr currency, engine::Text& counter, engine::Image& icon,
                       SoundPtr changeSound = nullptr)
      : currencyData(std::move(currency)),
        currencyText(counter),
        currencyImage(icon),
        sound(std::move(changeSound)) {}

  // The amount the counter has settled on, and the change it is counting.
  [[nodiscard]] double ShownCurrency() const noexcept { return shownCurrency; }
  [[nodiscard]] double AnimatingCurrency() const noexcept { return animatingCurrency; }
  [[nodiscard]] bool IsCounting() const noexcept { return currentRoutine.IsRunning(); }
  // The counter's text for an amount.
  [[nodiscard]] std::string Text(double value) const;

  void OnVisibleCurrencyUpdate(double delta, bool isInstant);
  void OnCurrencyUpdateFlow(double delta, engine::Vec3 from, std::function<void()> onComplete);
  void OnCurrencySpent(const CurrencySpentEvent& event);
  void OnIsCurrencyEnough(const IsCurrencyEnoughEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(double value);
  void StopCounting();
  engine::Routine CountUp(double from, double to);

  CurrencyDataPtr currencyData;
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Image> currencyImage;
  SoundPtr sound;
  engine::RoutineHandle currentRoutine;
  double shownCurrency = 0;
  double animatingCurrency = 0;
  int visibleListener = 0;
  int flowListener = 0;
};

}  // namespace vorn
