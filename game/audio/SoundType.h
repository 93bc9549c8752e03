#pragma once

#include <optional>
#include <string_view>

namespace vorn {

// What a sound record is for. The interface sounds come first; the game's own events follow.
enum class SoundType : int {
  None = 0,
  ButtonClick = 1,
  ToggleButtonEnabled = 2,
  ToggleButtonDisabled = 3,
  CurrencyUpdate = 4,
  CarStart = 5,
  CarBump = 6,
  Merge = 7,
  LevelWon = 8,
  LevelFailed = 9,
  CarHorn = 10,
};

// The enumerator spelled as in the code ("ButtonClick"); none for another text.
[[nodiscard]] std::optional<SoundType> SoundTypeFromName(std::string_view name) noexcept;

}  // namespace vorn
