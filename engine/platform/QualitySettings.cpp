/*
 * Keeps the level in force as an index into a fixed name table, one index per engine context,
 * starting at 2, "High". `SetLevel` is its only writer and refuses bad indexes, so `LevelName` can
 * index the table unchecked.
 */
#include "engine/platform/QualitySettings.h"

#include "engine/context/Context.h"

namespace engine {
namespace {

const std::vector<std::string> LEVEL_NAMES{"Low", "Medium", "High"};
constexpr int DEFAULT_LEVEL = 2;
struct Current {
  int level = DEFAULT_LEVEL;
};

int& CurrentLevel() { return Context::Current().Get<Current>().level; }

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return LEVEL_NAMES; }

int QualitySettings::Level() { return CurrentLevel(); }

const std::string& QualitySettings::LevelName() {
  return LEVEL_NAMES[static_cast<std::size_t>(CurrentLevel())];
}

bool QualitySettings::SetLevel(int index) {
  if (index < 0 || index >= static_cast<int>(LEVEL_NAMES.size())) return false;
  CurrentLevel() = index;
  return true;
}

// The match is case-sensitive. `SetLevel` refuses the -1 given for an unknown name.
int QualitySettings::IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i)
    if (LEVEL_NAMES[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
