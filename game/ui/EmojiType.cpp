/*
 * Turns an emoji type into its name by using the enum value as an index, so the table must keep
 * the enum's order.
 */
#include "game/ui/EmojiType.h"

#include <array>

namespace vorn {

std::string_view NameOf(EmojiType type) noexcept {
  static constexpr std::array<std::string_view, 17> NAMES{
      "None",       "Shy",        "LipOutFace",     "HeartEyes",   "GlassFace",    "SphereEyeLaugh",
      "SlitEye",    "CrySmiling", "ElipticalEye",   "SlitEye2",    "SweatingFace", "LoudCrying",
      "OneEyeSlit", "Muck",       "RollCrySmiling", "SimpleSmile", "Sad"};
  // A negative value becomes huge here, so one bound check covers both ends: 13 gives "Muck", 17
  // gives empty.
  const auto index = static_cast<std::size_t>(type);
  return index < NAMES.size() ? NAMES[index] : std::string_view();
}

}  // namespace vorn
