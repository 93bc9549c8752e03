/*
 * Turns authored facings, car cells and lot corners into grid steps, footprints and the road grid.
 */
#include "game/rules/LevelLayout.h"

namespace vorn {

GridPos StepOf(Facing facing) {
  switch (facing) {
    case Facing::Up:
      return {0, 1};
    case Facing::Down:
      return {0, -1};
    case Facing::Left:
      return {-1, 0};
    case Facing::Right:
      return {1, 0};
  }
  return {0, 0};
}

// Names match exactly, in lower case; anything else gives none.
std::optional<Facing> FacingFromName(std::string_view name) {
  if (name == "up") return Facing::Up;
  if (name == "down") return Facing::Down;
  if (name == "left") return Facing::Left;
  if (name == "right") return Facing::Right;
  return std::nullopt;
}

std::vector<GridPos> CarLayout::Cells() const {
  std::vector<GridPos> cells;
  // From the back cell forwards: cell (2, 3) facing left with length 3 gives (2, 3), (1, 3) and
  // (0, 3).
  for (int i = 0; i < length; ++i) cells.push_back(cell + i * StepOf(facing));
  return cells;
}

RoadGrid LevelLayout::Road() const {
  RoadGrid grid(gridSize.x, gridSize.y);
  for (int y = lotMin.y; y <= lotMax.y; ++y)
    for (int x = lotMin.x; x <= lotMax.x; ++x) grid.SetWalkable({x, y}, false);
  for (const GridPos p : blockedRoad) grid.SetWalkable(p, false);
  return grid;
}

}  // namespace vorn
