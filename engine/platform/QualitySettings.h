#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named quality levels of the build, lowest first, and the one in force. The renderer reads
// the current level (for example to pick the multisampling and shadow detail).
class QualitySettings {
 public:
  [[nodiscard]] static const std::vector<std::string>& Names();
  [[nodiscard]] static int Level();
  [[nodiscard]] static const std::string& LevelName();
  // False, and the level in force stays, when `index` is out of range.
  static bool SetLevel(int index);
  // -1 when no level has that name.
  [[nodiscard]] static int IndexOf(std::string_view name);
};

}  // namespace engine
