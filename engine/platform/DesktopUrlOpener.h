#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens a web address with the desktop's opener program (xdg-open), started directly with the
// address as its only argument: no shell ever sees the address. The program runs detached; Open
// returns once it has started, without waiting for it.
class DesktopUrlOpener final : public UrlOpener {
 public:
  // `program` is looked up on PATH like a command name; tests pass a recorder instead.
  explicit DesktopUrlOpener(std::string program = "xdg-open");

  // False, with the reason in the log, when the address is refused or the program could not be
  // started (for example, it is not installed).
  bool Open(std::string_view url) override;

 private:
  std::string program_;
};

}  // namespace engine
