#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens a web address with SDL's opener (the desktop's default browser), after the same checks
// every opener makes: only plain http and https addresses are handed on; and the game's own
// files as file:// addresses.
class SdlUrlOpener final : public UrlOpener {
 public:
  // False, with the reason in the log, when the address is refused or SDL could not open it.
  bool Open(std::string_view url) override;
  bool OpenFile(const std::filesystem::path& file) override;

 private:
  static bool Hand(const std::string& address);
};

}  // namespace engine
