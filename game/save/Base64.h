#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Standard Base64: the alphabet with '+' and '/', '=' padding, no line breaks.
class Base64 {
 public:
  [[nodiscard]] static std::string Encode(std::span<const std::uint8_t> bytes);
  // Nothing for text that is not canonical Base64: a length that is not a multiple of 4, a
  // character outside the alphabet, padding anywhere but at the end, or unused bits that are
  // not zero.
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace vorn
