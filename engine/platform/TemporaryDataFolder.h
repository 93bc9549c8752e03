#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// A fresh, empty folder under the system's temporary folder, made the persistent data folder of
// the current engine context for the lifetime of this object (simulations and tests that must not
// touch the player's save). Afterwards the previous data folder is back and the folder is removed
// with everything in it.
class TemporaryDataFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  TemporaryDataFolder();
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
  std::uint64_t context_;  // the serial of the engine context it was made in
  std::optional<std::filesystem::path> previous_;
};

}  // namespace engine
