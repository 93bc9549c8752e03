#pragma once

#include <string>
#include <string_view>

namespace vorn::StringExtentions {

// The text after the last '.', or the whole text when it has none ("A.B.Sound" -> "Sound").
[[nodiscard]] std::string GetLastType(std::string_view fullTypeName);

}  // namespace vorn::StringExtentions
