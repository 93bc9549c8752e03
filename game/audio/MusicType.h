#pragma once

#include <optional>
#include <string_view>

namespace vorn {

enum class MusicType : int { None = 0, Music1 = 1 };

// The enumerator spelled as in the code ("Music1"); none for another text.
[[nodiscard]] std::optional<MusicType> MusicTypeFromName(std::string_view name) noexcept;

}  // namespace vorn
