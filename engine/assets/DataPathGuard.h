#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps catalogue paths inside the data folder. A path is refused when it is empty, absolute,
// has a ".." part or a NUL, or resolves (following symbolic links) to a place outside the folder.
class DataPathGuard {
 public:
  struct Outcome {
    std::optional<std::filesystem::path> path;  // the resolved file, when accepted
    std::string reason;                         // why it was refused
  };

  [[nodiscard]] static Outcome Resolve(const std::filesystem::path& root,
                                       std::string_view relative);
};

}  // namespace engine
