#pragma once
#include <string>
#include <vector>

#include "game/rules/LevelLayout.h"

namespace vorn::app {

// Checks of a level's layout that need no search. Each problem is one line.
class LevelStaticChecks {
 public:
  // Every road cell a car can drive into from the lot lies in the grid and has a path to the
  // exit row within the game's turn limit.
  [[nodiscard]] static std::vector<std::string> RoadExits(const LevelLayout& level);
  // Every pipe mouth can be freed: no block or pipe stands in it, no other pipe shares it, a car
  // parked in it is not walled in at both ends, and no hidden car waits on it for its colour (the
  // pump shows a blocker in the mouth in the very frame it empties, so whether that car sees it
  // free is a matter of frame order, not of the rules).
  [[nodiscard]] static std::vector<std::string> PipeMouths(const LevelLayout& level);
};

}  // namespace vorn::app
