#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorn::web {

// What the page asks of the game, passed as program arguments by the page's script:
//   --level FILE NAME   play only this level file (NAME: the address the player gave)
//   --test              answer the browser test's questions (vorn_test_state)
struct WebOptions {
  struct SharedLevel {
    std::string file;
    std::string name;
  };
  std::optional<SharedLevel> level;
  bool testHook = false;

  // Unknown arguments are ignored: they come from our own page, not from a person.
  [[nodiscard]] static WebOptions Parse(std::span<const std::string_view> args);
};

}  // namespace vorn::web
