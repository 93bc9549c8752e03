/*
 * Finds a sprite by scanning the authored list in order, so an earlier entry hides later ones of
 * the same type.
 */
#include "game/ui/EmojiSpriteData.h"

#include <algorithm>

namespace vorn {

std::string EmojiSpriteData::GetSprite(EmojiType emojiType) const {
  const auto found = std::find_if(emojiDetails.begin(), emojiDetails.end(),
                                  [&](const EmojiDetail& d) { return d.type == emojiType; });
  return found != emojiDetails.end() ? found->emojiSprite : std::string();
}

}  // namespace vorn
