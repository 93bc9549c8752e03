/*
 * Reads the page's arguments in one pass; `--level` counts only when two more arguments follow it.
 */
#include "WebOptions.h"

namespace vorn::web {

WebOptions WebOptions::Parse(std::span<const std::string_view> args) {
  WebOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--test") {
      options.testHook = true;
    } else if (args[i] == "--level" && i + 2 < args.size()) {
      options.level = SharedLevel{std::string(args[i + 1]), std::string(args[i + 2])};
      // Steps over both values, so that a level named "--test" is not taken for the flag.
      i += 2;
    }
  }
  return options;
}

}  // namespace vorn::web
