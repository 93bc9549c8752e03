#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character (below 0x20, and 0x7f) written as \n, \t, \r or \xHH,
// and backslashes doubled, for lines that echo text from outside (files, the command line)
// to a terminal or a log. Other bytes, UTF-8 included, stay as they are.
[[nodiscard]] std::string PrintableText(std::string_view text);

}  // namespace engine
