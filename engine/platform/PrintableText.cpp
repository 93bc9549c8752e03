/*
 * Escapes text byte by byte; doubling backslashes keeps a real newline distinct from a backslash
 * followed by the letter n.
 */
#include "engine/platform/PrintableText.h"

#include <fmt/format.h>

namespace engine {

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a signed char would put UTF-8 bytes below 0x20 and escape them.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
