/*
 * Turns the spelled-out name of a sound or music type into its enumerator. Both public functions
 * hand a constant table of pairs to one linear search, which compares whole texts with case:
 * "Merge" is found, "merge" is not.
 */
#include <array>
#include <utility>

#include "game/audio/MusicType.h"
#include "game/audio/SoundType.h"

namespace vorn {
namespace {

template <class E, std::size_t N>
std::optional<E> Find(const std::array<std::pair<std::string_view, E>, N>& names,
                      std::string_view name) noexcept {
  for (const auto& [text, value] : names)
    if (text == name) return value;
  // No match is kept apart from the name "None", which has a row of its own and returns the None
  // enumerator.
  return std::nullopt;
}

}  // namespace

std::optional<SoundType> SoundTypeFromName(std::string_view name) noexcept {
  // The count must equal the number of rows. Too small a count does not compile; too large a one
  // adds rows with an empty name, which an empty text would match.
  static constexpr std::array<std::pair<std::string_view, SoundType>, 11> NAMES{{
      {"None", SoundType::None},
      {"ButtonClick", SoundType::ButtonClick},
      {"ToggleButtonEnabled", SoundType::ToggleButtonEnabled},
      {"ToggleButtonDisabled", SoundType::ToggleButtonDisabled},
      {"CurrencyUpdate", SoundType::CurrencyUpdate},
      {"CarStart", SoundType::CarStart},
      {"CarBump", SoundType::CarBump},
      {"Merge", SoundType::Merge},
      {"LevelWon", SoundType::LevelWon},
      {"LevelFailed", SoundType::LevelFailed},
      {"CarHorn", SoundType::CarHorn},
  }};
  return Find(NAMES, name);
}

std::optional<MusicType> MusicTypeFromName(std::string_view name) noexcept {
  static constexpr std::array<std::pair<std::string_view, MusicType>, 2> NAMES{{
      {"None", MusicType::None},
      {"Music1", MusicType::Music1},
  }};
  return Find(NAMES, name);
}

}  // namespace vorn
