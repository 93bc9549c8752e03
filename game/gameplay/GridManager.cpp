/*
 * Keeps two matching views of a level's cells, the cell components by coordinates and their
 * walkability flags in the road grid, and turns a route between cells into world positions. Add
 * fills both views and CellWalkabilityChanged keeps the flags current. GetPath searches from the
 * stored cell, then maps each cell of the route to its position plus pathOffset.
 */
#include "game/gameplay/GridManager.h"

#include "engine/scene/Transform.h"
#include "game/core/VornConstants.h"
#include "game/gameplay/Extensions.h"
#include "game/gameplay/GridElement.h"
#include "game/gameplay/PathFinderWithMaxTurn.h"
#include "game/rules/PathSearch.h"

namespace vorn {

void GridManager::OnStart() { PathSearch::Prepare(road, VornConstants::MAX_TURN_COUNT); }

GridManager::GridManager(GridPos size, engine::Vec2 scaleSize, engine::Vec3 offset)
    : gridSize(size), gridScaleSize(scaleSize), pathOffset(offset), road(size.x, size.y) {}

void GridManager::Add(GridElement& cell) {
  const GridPos pos = cell.GetGridPos();
  if (!road.Contains(pos)) return;
  // Comes before the flag is written: a duplicate throws here, so the first cell's walkability
  // stays as it was.
  gridElements.Add(pos.x, pos.y, cell);
  road.SetWalkable(pos, cell.IsWalkable());
}

GridElement* GridManager::Get(int x, int y) const { return gridElements.Get(x, y); }

std::optional<std::vector<engine::Vec3>> GridManager::GetPath(const GridElement& gridFrom) const {
  GridElement* start = Get(gridFrom.GetGridPos());
  if (start == nullptr) return std::nullopt;
  const auto cells =
      PathFinderWithMaxTurn::FindShortestPath(*start, VornConstants::MAX_TURN_COUNT, *this);
  if (!cells) return std::nullopt;
  std::vector<engine::Vec3> positions;
  positions.reserve(cells->size());
  for (const GridElement* cell : *cells)
    positions.push_back(cell->GetTransform().Position() + pathOffset);
  return positions;
}

std::vector<GridElement*> GridManager::GetNeighbours(const GridElement& node) const {
  std::vector<GridElement*> neighbours;
  for (int i = 0; i < 4; ++i) {
    const GridPos pos = node.GetGridPos() + NEIGBOUR_POSITIONS[i];
    if (GridElement* cell = Get(pos)) neighbours.push_back(cell);
  }
  return neighbours;
}

bool GridManager::IsTarget(const GridElement& gridElement) { return gridElement.GridY() == 0; }

engine::Vec3 GridManager::CellWorldPosition(GridPos pos) const {
  // With spacing 2 by 2, cell (1, 0) has the local centre (3, 0, 1).
  return GetTransform().TransformPoint(Extensions::GridPosToWorldPos(pos, gridScaleSize));
}

void GridManager::CellWalkabilityChanged(const GridElement& cell) {
  // A cell that is not stored yet must not touch the road; Add reads its current state later.
  if (Get(cell.GetGridPos()) == &cell) road.SetWalkable(cell.GetGridPos(), cell.IsWalkable());
}

}  // namespace vorn
