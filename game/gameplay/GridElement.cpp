/*
 * Keeps one cell's walkability and forwards changes and path queries to its manager while that
 * exists.
 */
#include "game/gameplay/GridElement.h"

#include "game/gameplay/GridManager.h"

namespace vorn {

void GridElement::Init(GridPos pos, GridManager& manager) {
  gridPos = pos;
  gridManager = manager;
}

void GridElement::SetWalkable(bool walkable) {
  // Set before the manager is told, because it reads IsWalkable back.
  isWalkable = walkable;
  if (GridManager* manager = gridManager.Get()) manager->CellWalkabilityChanged(*this);
}

std::optional<std::vector<engine::Vec3>> GridElement::GetPath() const {
  GridManager* manager = gridManager.Get();
  if (manager == nullptr) return std::nullopt;
  return manager->GetPath(*this);
}

}  // namespace vorn
