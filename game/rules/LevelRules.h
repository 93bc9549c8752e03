#pragma once

#include "game/rules/BoardGeometry.h"
#include "game/rules/LevelLayout.h"
#include "game/rules/PlayRules.h"

namespace vorn::rules {

// A level's geometry with its rules, for callers that start from a level: the rules refer to the
// geometry, so the two live and move together, here.
class LevelRules {
 public:
  explicit LevelRules(const LevelLayout& level) : geometry(level) {}
  LevelRules(const LevelRules&) = delete;
  LevelRules& operator=(const LevelRules&) = delete;

  [[nodiscard]] const BoardGeometry& Board() const noexcept { return geometry; }
  [[nodiscard]] const PlayRules& Rules() const noexcept { return rules; }

 private:
  BoardGeometry geometry;
  PlayRules rules{geometry};
};

}  // namespace vorn::rules
