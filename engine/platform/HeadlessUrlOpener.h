#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens nothing: keeps the addresses it accepted and those it refused.
class HeadlessUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
  // Keeps the file's address as opened (or the path as refused when there is no such file).
  bool OpenFile(const std::filesystem::path& file) override;

  [[nodiscard]] const std::vector<std::string>& Opened() const noexcept { return opened_; }
  [[nodiscard]] const std::vector<std::string>& Refused() const noexcept { return refused_; }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace engine
