#pragma once
// The exhaustive depth-first search the game's road search must agree with, written the plain
// way: enumerate simple paths in neighbour order, keep the first shortest one.
#include <algorithm>
#include <optional>

#include "game/rules/PathSearch.h"

namespace oracle {

using vorn::GridPath;
using vorn::GridPos;
using vorn::RoadGrid;

struct DepthFirst {
  DepthFirst(const RoadGrid& g, int turns, bool any = false)
      : grid(g), maxTurns(turns), anyPath(any) {}

  const RoadGrid& grid;
  int maxTurns;  // < 0: no limit
  bool anyPath;  // stop caring about length, only whether one exists
  GridPath current;
  std::optional<GridPath> best;
  bool found = false;

  bool InPath(GridPos p) const {
    return std::find(current.begin(), current.end(), p) != current.end();
  }

  void Visit(GridPos cell, int turns) {
    current.push_back(cell);
    if (cell.y == 0) {
      if (maxTurns < 0 || turns <= maxTurns) {
        found = true;
        if (!anyPath && (!best || current.size() < best->size())) best = current;
      }
    } else {
      for (const GridPos offset : vorn::NEIGHBOUR_OFFSETS) {
        const GridPos next = cell + offset;
        if (!grid.Contains(next) || !grid.IsWalkable(next) || InPath(next)) continue;
        int turned = 0;
        if (current.size() >= 2) {
          const GridPos prev = current[current.size() - 2];
          if (2 * cell != prev + next) turned = 1;
        }
        if (maxTurns >= 0 && turns + turned > maxTurns) continue;
        if (!anyPath && best && current.size() >= best->size()) continue;
        Visit(next, turns + turned);
      }
    }
    current.pop_back();
  }
};

inline std::optional<GridPath> Shortest(const RoadGrid& grid, GridPos start, int maxTurns) {
  DepthFirst search(grid, maxTurns);
  search.Visit(start, 0);
  return search.best;
}

inline bool Any(const RoadGrid& grid, GridPos start, int maxTurns) {
  DepthFirst search(grid, maxTurns, true);
  search.Visit(start, 0);
  return search.found;
}

}  // namespace oracle
