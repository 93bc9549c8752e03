/*
 * Decides whether a name is blank; an empty text counts, since all_of holds for no characters.
 */
#include "game/audio/AudioLookup.h"

#include <cctype>

namespace vorn {

bool IsBlank(std::string_view text) noexcept {
  // isspace needs a value in unsigned char range; a negative char would be undefined behaviour.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace vorn
