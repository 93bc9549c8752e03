/*
 * Turns searches over the manager's road grid into lists of GridElement pointers, with or without
 * a turn limit. Both FindShortestPath versions pass their PathSearch result through ToCells, while
 * FindAnyPath needs only a yes or no and skips that step.
 */
#include "game/gameplay/PathFinderWithMaxTurn.h"

#include "game/gameplay/GridElement.h"
#include "game/gameplay/GridManager.h"
#include "game/gameplay/PathFinderWithoutMaxTurn.h"
#include "game/rules/PathSearch.h"

namespace vorn {

namespace {

// Keeps the order of the path. One position without a cell drops the whole path, so a caller never
// receives a null element or a route with a gap. A path of zero positions gives an empty list,
// which is not the same as nullopt.
std::optional<std::vector<GridElement*>> ToCells(const std::optional<GridPath>& path,
                                                 const GridManager& manager) {
  if (!path) return std::nullopt;
  std::vector<GridElement*> cells;
  cells.reserve(path->size());
  for (const GridPos pos : *path) {
    GridElement* cell = manager.Get(pos);
    if (cell == nullptr) return std::nullopt;  // a hole in the authored grid
    cells.push_back(cell);
  }
  return cells;
}

}  // namespace

std::optional<std::vector<GridElement*>> PathFinderWithMaxTurn::FindShortestPath(
    const GridElement& startGridElement, int maxTurns, const GridManager& gridManager) {
  return ToCells(PathSearch::ShortestWithTurnLimit(gridManager.Road(),
                                                   startGridElement.GetGridPos(), maxTurns),
                 gridManager);
}

bool PathFinderWithMaxTurn::FindAnyPath(const GridElement& startGridElement, int maxTurns,
                                        const GridManager& gridManager) {
  return PathSearch::AnyWithTurnLimit(gridManager.Road(), startGridElement.GetGridPos(), maxTurns);
}

std::optional<std::vector<GridElement*>> PathFinderWithoutMaxTurn::FindShortestPath(
    const GridElement& startGridElement, const GridManager& gridManager) {
  return ToCells(PathSearch::Shortest(gridManager.Road(), startGridElement.GetGridPos()),
                 gridManager);
}

}  // namespace vorn
