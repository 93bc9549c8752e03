#include "engine/platform/QualitySettings.h"

namespace engine {
namespace {

const std::vector<std::string> LEVEL_NAMES{"Low", "Medium", "High"};
constexpr int DEFAULT_LEVEL = 2;
int currentLevel = DEFAULT_LEVEL;

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return LEVEL_NAMES; }

int QualitySettings::Level() { return currentLevel; }

const std::string& QualitySettings::LevelName() {
  return LEVEL_NAMES[static_cast<std::size_t>(currentLevel)];
}

bool QualitySettings::SetLevel(int index) {
  if (index < 0 || index >= static_cast<int>(LEVEL_NAMES.size())) return false;
  currentLevel = index;
  return true;
}

int QualitySettings::IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i)
    if (LEVEL_NAMES[i] == name) return static_cast<int>(i);
  return -1;
}

void QualitySettings::Reset() { currentLevel = DEFAULT_LEVEL; }

}  // namespace engine
