#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens nothing: keeps the addresses it accepted and those it refused.
class HeadlessUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;

  [[nodiscard]] const std::vector<std::string>& Opened() const noexcept { return opened; }
  [[nodiscard]] const std::vector<std::string>& Refused() const noexcept { return refused; }

 private:
  std::vector<std::string> opened;
  std::vector<std::string> refused;
};

}  // namespace engine
