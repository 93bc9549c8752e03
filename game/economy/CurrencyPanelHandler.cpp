/*
 * Keeps a counter in step with its currency by splitting the amount into a settled part and a
 * change still being counted. A visible update folds any running count into the settled part, then
 * either jumps to the new total or lets a routine animate towards it. A flow update launches coins
 * first, and their landing raises the visible update, so both routes end in the same counting
 * code. Listeners are attached on enable and detached on disable.
 */
#include "game/economy/CurrencyPanelHandler.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioLookup.h"
#include "game/audio/SoundSystem.h"
#include "game/core/EventManager.h"
#include "game/core/events/CurrencyEvents.h"
#include "game/economy/CurrencyParticleFlow.h"
#include "game/economy/DoubleExtentions.h"
#include "game/util/FloatExtentions.h"

namespace vorn {
namespace {

// The 0.7 s cover the whole flight: 0.1 s appearing and 0.2 s scattering leave 0.4 s for
// travelling. Keep it above 0.3, or no travel time remains.
constexpr float FLIGHT_SECONDS = 0.7f;
constexpr float FLIGHT_START_SCALE = 1.2f;
constexpr float FLIGHT_SCATTER = 0.05f;
constexpr int FLIGHT_COINS = 10;

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that itself contains the pattern
  // is not expanded again. The pattern must not be empty, since an empty one matches at each
  // position.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string CurrencyPanelHandler::Text(double value) const {
  const CurrencyData& data = *currencyData;
  std::string text = data.WillAbbrivate() ? DoubleExtentions::AbbrivateNum(value)
                                          : DoubleExtentions::WholeNumber(value, data.WillFormat());
  // Built rather than assigned from a literal, which g++ 12 at -O3 misreports as an overlap.
  if (IsBlank(text)) text = std::string(1, '0');
  // The special format wraps the finished number: "+{0}" with 1500 abbreviated to "1.50k" gives
  // "+1.50k".
  if (!IsBlank(data.SpecialFormat())) text = ReplaceAll(data.SpecialFormat(), "{0}", text);
  return text;
}

void CurrencyPanelHandler::Show(double value) {
  if (engine::Text* label = currencyText.Get()) label->SetText(Text(value));
}

void CurrencyPanelHandler::OnEnable() {
  if (currencyData == nullptr) return;
  // Starts from the stored amount, so changes made while the panel was disabled appear without a
  // count.
  shownCurrency = currencyData->Currency();
  Show(shownCurrency);
  // The listeners capture a Ref instead of `this`, so a call that arrives after the panel is
  // destroyed does nothing.
  const engine::Ref<CurrencyPanelHandler> self(*this);
  visibleListener =
      currencyData->OnVisibleCurrencyUpdate.AddListener([self](double delta, bool isInstant) {
        if (CurrencyPanelHandler* panel = self.Get())
          panel->OnVisibleCurrencyUpdate(delta, isInstant);
      });
  if (engine::Image* image = currencyImage.Get();
      image != nullptr && !currencyData->IconSprite().empty())
    image->SetSprite(currencyData->IconSprite());
  if (currencyData->WillTrackFlow())
    flowListener = currencyData->OnCurrencyUpdateFlow.AddListener(
        [self](double delta, engine::Vec3 from, std::function<void()> onComplete) {
          if (CurrencyPanelHandler* panel = self.Get())
            panel->OnCurrencyUpdateFlow(delta, from, std::move(onComplete));
        });
  // A sound on the currency data replaces the one given to the constructor.
  if (currencyData->Sound() != nullptr) sound = currencyData->Sound();
  EventManager::Register<&CurrencyPanelHandler::OnCurrencySpent>(*this);
  EventManager::Register<&CurrencyPanelHandler::OnIsCurrencyEnough>(*this);
}

void CurrencyPanelHandler::OnDisable() {
  if (currencyData == nullptr) return;
  currencyData->OnVisibleCurrencyUpdate.RemoveListener(visibleListener);
  currencyData->OnCurrencyUpdateFlow.RemoveListener(flowListener);
  StopCounting();
  EventManager::Unregister<&CurrencyPanelHandler::OnCurrencySpent>(*this);
  EventManager::Unregister<&CurrencyPanelHandler::OnIsCurrencyEnough>(*this);
}

// Deactivation ends the routine without its last step; its change still counts.
void CurrencyPanelHandler::StopCounting() {
  engine::StopRoutine(currentRoutine);
  currentRoutine = {};
  // With no count running the pending change is 0 and this adds nothing.
  shownCurrency += animatingCurrency;
  animatingCurrency = 0;
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double delta, bool isInstant) {
  // Settling first makes quick changes add up: at 100 with +50 still counting, a further +20
  // settles 150 and then counts from 150 to 170.
  StopCounting();
  if (sound != nullptr)
    if (SoundSystem* sounds = Vorn::GetSystem<SoundSystem>()) sounds->PlayUI(sound.get());
  // Set before the routine starts, because both the routine's end and an interruption settle the
  // counter by adding this field.
  animatingCurrency = delta;
  if (GetGameObject().ActiveInHierarchy() && !isInstant) {
    currentRoutine = engine::StartRoutine(*this, CountUp(shownCurrency, shownCurrency + delta));
    return;
  }
  Show(shownCurrency + delta);
  shownCurrency += delta;
  animatingCurrency = 0;
}

engine::Routine CurrencyPanelHandler::CountUp(double from, double to) {
  float elapsed = 0;
  while (elapsed < COUNT_SECONDS) {
    elapsed += engine::Time::DeltaTime();
    Show(FloatExtentions::Lerp(elapsed / COUNT_SECONDS, from, to));
    co_await engine::NextFrame();
  }
  // The interpolated value may stop beside the target, as the last frame rarely lands on exactly
  // one second. Settling and showing the sum puts the exact amount on the counter.
  shownCurrency += animatingCurrency;
  Show(shownCurrency);
  currentRoutine = {};
  animatingCurrency = 0;
}

void CurrencyPanelHandler::OnCurrencyUpdateFlow(double delta, engine::Vec3 from,
                                                std::function<void()> onComplete) {
  engine::Image* image = currencyImage.Get();
  engine::RectTransform* target = image != nullptr ? image->GetRectTransform() : nullptr;
  if (target == nullptr) return;
  CurrencyParticleFlow flow(FLIGHT_SECONDS, FLIGHT_START_SCALE, FLIGHT_SCATTER, FLIGHT_COINS,
                            delta);
  // The coins carry the change as their amount and hand it back on landing. The caller's callback
  // runs before the visible update, which then starts the count. The completion holds the currency
  // data, not the panel.
  flow.MoveFromTo(
      currencyData->IconSprite(), from, *target, GetTransform(),
      [data = currencyData, onComplete = std::move(onComplete)](std::optional<double> amount) {
        if (onComplete) onComplete();
        if (amount) data->OnVisibleCurrencyUpdate.Invoke(*amount, false);
      });
}

void CurrencyPanelHandler::OnCurrencySpent(const CurrencySpentEvent& event) {
  currencyData->SetCurrency(currencyData->Currency() - event.Amount(), false);
}

void CurrencyPanelHandler::OnIsCurrencyEnough(const IsCurrencyEnoughEvent& event) {
  // A price equal to the balance is affordable: 100 owned against a price of 100 picks the
  // have-enough callback.
  const auto& callback = currencyData->Currency() >= event.Price() ? event.HaveEnoughCallback()
                                                                   : event.NotHaveEnoughCallback();
  if (callback) callback();
}

}  // namespace vorn
