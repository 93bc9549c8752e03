#pragma once
#include <optional>
#include <vector>

#include "game/rules/RoadGrid.h"

namespace vorn {

using GridPath = std::vector<GridPos>;

// Road searches from a cell to the exit row (row 0), on the walkability grid alone.
//
// The game's rule: the path with the fewest cells that changes direction at most `maxTurns`
// times, never passes a cell twice, and of equally short paths the one an exhaustive
// depth-first search trying down, left, right, up finds first. The start cell counts even when
// it is not walkable; a start in row 0 is a path of its own.
//
// Done without the exhaustive search: a breadth-first search backwards from the exit row gives
// every (cell, heading, turns used) state its fewest remaining cells; a query then walks forward,
// always taking the first direction in neighbour order that gets one cell closer. That walk is
// the first shortest one in neighbour order, which is what the depth-first search finds; it never
// repeats a cell (cutting out a loop shortens a walk and adds no turn). The table is built once
// per grid and turn limit and kept in the grid until its walkability changes.
class PathSearch {
 public:
  [[nodiscard]] static std::optional<GridPath> ShortestWithTurnLimit(const RoadGrid& grid,
                                                                     GridPos start, int maxTurns);
  [[nodiscard]] static bool AnyWithTurnLimit(const RoadGrid& grid, GridPos start, int maxTurns);
  [[nodiscard]] static std::optional<GridPath> Shortest(const RoadGrid& grid, GridPos start);
  // Builds the grid's table for a turn limit now (a level does this when it loads), so that no
  // car's take-out pays for it.
  static void Prepare(const RoadGrid& grid, int maxTurns) {
    ExitDistances(grid, UsefulTurns(grid, maxTurns));
  }

 private:
  [[nodiscard]] static int UsefulTurns(const RoadGrid& grid, int maxTurns);
  static const std::vector<std::uint16_t>& ExitDistances(const RoadGrid& grid, int maxTurns);
};

}  // namespace vorn
