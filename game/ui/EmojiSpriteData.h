#pragma once

#include <string>
#include <vector>

#include "game/ui/EmojiType.h"

namespace vorn {

struct EmojiDetail {
  std::string emojiSprite;
  EmojiType type = EmojiType::None;
};

// Authored: the picture of each emoji type.
struct EmojiSpriteData {
  std::vector<EmojiDetail> emojiDetails;

  // The sprite of the first detail of that type; empty (no picture) when there is none.
  [[nodiscard]] std::string GetSprite(EmojiType emojiType) const;
};

}  // namespace vorn
