/*
 * Keeps a booster button's face and price in step with the booster system, which is asked anew
 * each frame, and passes presses on to it.
 */
#include "game/boosters/BoosterButton.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Vorn.h"

namespace vorn {

bool BoosterButton::IsUsable() const {
  const BoosterSystem* boosters = Vorn::GetSystem<BoosterSystem>();
  return boosters != nullptr && BoosterSystem::IsAvailable(booster) &&
         boosters->IsAffordable(booster);
}

void BoosterButton::Press() {
  if (BoosterSystem* boosters = Vorn::GetSystem<BoosterSystem>()) boosters->Use(booster);
}

// Only a change is written, so a HUD at rest draws nothing new.
void BoosterButton::OnUpdate() {
  const bool usable = IsUsable();
  // shownUsable starts empty, so the first update always differs and sets the colour.
  if (usable != shownUsable)
    if (engine::Image* image = face.Get()) image->SetColor(usable ? color : greyColor);
  shownUsable = usable;
  const BoosterSystem* boosters = Vorn::GetSystem<BoosterSystem>();
  const int price = boosters != nullptr ? boosters->PriceOf(booster) : 0;
  // shownPrice starts at -1, so even a first price of 0 counts as a change and writes "FREE"; a
  // price of 50 writes "50".
  if (price != shownPrice)
    if (engine::Text* text = priceText.Get())
      text->SetText(price == 0 ? std::string(FREE_TEXT) : std::to_string(price));
  shownPrice = price;
}

}  // namespace vorn
