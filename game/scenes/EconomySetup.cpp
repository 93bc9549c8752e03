/*
 * Sets up the gold currency and score systems under one parent and, in a separate call, the
 * on-screen gold counter. Both calls work on one currency record: the first creates it and hands
 * it to the currency system, the second finds it there by key and passes it to the panel handler.
 * The systems therefore have to be added first, as the counter is left out when no gold record is
 * found.
 */
#include "game/scenes/EconomySetup.h"

#include <memory>

#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundSystem.h"
#include "game/core/VornConstants.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/economy/ScoreSystem.h"

namespace vorn {
namespace {

constexpr engine::Vec2 COUNTER_SIZE{300, 96};
// From the top-left corner of the safe area: under the HUD's top bar and its star counter.
constexpr engine::Vec2 COUNTER_OFFSET{40, -380};
constexpr float ICON_SIDE = 72;

engine::RectTransform& Child(const char* name, engine::Transform& parent, engine::Vec2 position,
                             engine::Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

}  // namespace

void AddEconomySystems(engine::Transform& parent) {
  auto gold = std::make_shared<CurrencyData>();
  gold->key = VornConstants::GOLD_CURRENCY;
  gold->icon = engine::sprites::COIN;
  CurrencySystem& currencies =
      engine::GameObject::Create("CurrencySystem", &parent).AddComponent<CurrencySystem>();
  currencies.currencyScriptables = {gold};
  engine::GameObject::Create("ScoreSystem", &parent).AddComponent<ScoreSystem>();
}

void AddGoldCounter(engine::Transform& canvas) {
  CurrencySystem* currencies = Vorn::GetSystem<CurrencySystem>();
  if (currencies == nullptr) return;
  // The counter shares the record with the system that stores its amount.
  CurrencyDataPtr gold;
  // Keeps the first match and skips null entries.
  for (const CurrencyDataPtr& data : currencies->currencyScriptables)
    if (gold == nullptr && data != nullptr && data->Key() == VornConstants::GOLD_CURRENCY)
      gold = data;
  if (gold == nullptr) return;
  // A sound already set on the record is kept. Without a sound system the counter is still built.
  if (gold->Sound() == nullptr)
    if (SoundSystem* sounds = Vorn::GetSystem<SoundSystem>())
      gold->sound = sounds->FindUISound({}, SoundType::CurrencyUpdate);

  engine::RectTransform& panel = engine::RectTransform::Create("GoldCounter", &canvas);
  // Anchors and pivot are all the top-left corner, so the offset runs from corner to corner: 40
  // units in and 380 down.
  panel.SetAnchors({0, 1}, {0, 1});
  panel.SetPivot({0, 1});
  panel.SetSizeDelta(COUNTER_SIZE);
  panel.SetAnchoredPosition(COUNTER_OFFSET);
  engine::Image& background = panel.GetGameObject().AddComponent<engine::Image>();
  background.SetSprite(std::string(engine::sprites::PILL));
  background.SetColor({0.05f, 0.07f, 0.12f, 0.55f});
  background.SetRaycastTarget(false);

  // Child positions are measured from the panel's centre, which puts its left edge at -150. The
  // icon is centred at -150 + 16 + 36 = -98 and ends at -62. The amount is 188 wide and centred at
  // 44, so it runs from -50 to 138, leaving 12 units on either side.
  const float left = -COUNTER_SIZE.x / 2;
  engine::Image& icon =
      Child("Icon", panel.GetTransform(), {left + 16 + ICON_SIDE / 2, 0}, {ICON_SIDE, ICON_SIDE})
          .GetGameObject()
          .AddComponent<engine::Image>();
  icon.SetColor({1.0f, 0.78f, 0.2f, 1});
  icon.SetRaycastTarget(false);
  engine::Text& amount = Child("Amount", panel.GetTransform(), {ICON_SIDE / 2 + 8, 0},
                               {COUNTER_SIZE.x - ICON_SIDE - 40, 80})
                             .GetGameObject()
                             .AddComponent<engine::Text>();
  amount.SetFontSize(52);
  amount.SetColor({1, 1, 1, 1});
  amount.SetRaycastTarget(false);
  panel.GetGameObject().AddComponent<CurrencyPanelHandler>(gold, amount, icon);
}

}  // namespace vorn
