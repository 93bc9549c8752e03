/*
 * Paints the stars and the gold row from one call to the reward callback; an unset callback counts
 * as no reward.
 */
#include "game/ui/WinRewardPanel.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vorn {

void WinRewardPanel::Refresh() {
  const std::optional<rules::WinReward> won = reward ? reward() : std::nullopt;
  const int lit = won ? won->stars : 0;
  // With 2 stars won, indices 0 and 1 get litColor and later ones dimColor.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* star = stars[i].Get())
      star->SetColor(static_cast<int>(i) < lit ? litColor : dimColor);
  if (engine::Text* text = goldText.Get())
    text->SetText(won ? "+" + std::to_string(won->gold) : std::string());
  if (engine::GameObject* row = goldRow.Get()) row->SetActive(won.has_value());
}

}  // namespace vorn
