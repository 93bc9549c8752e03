#pragma once

#include <filesystem>
#include <optional>

namespace vorn::test {

// A fresh, empty folder under the system's temporary folder, made the persistent data folder for
// the lifetime of this object. Afterwards the previous data folder is back and the folder is
// removed with everything in it.
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path; }

 private:
  std::filesystem::path path;
  std::optional<std::filesystem::path> previous;
};

}  // namespace vorn::test
