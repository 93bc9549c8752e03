#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/GridElementSerializableDictionary.h"
#include "game/rules/RoadGrid.h"

namespace vorn {

class GridElement;

// The cells of one level's grid and the road question: which cells lead from a road cell to the
// exit row (row 0). Keeps a RoadGrid of the cells' walkability for the path search.
class GridManager final : public engine::Component {
 public:
  // Neighbour order of every search: down, left, right, up.
  static constexpr const GridPos* NEIGBOUR_POSITIONS = NEIGHBOUR_OFFSETS;

  GridManager(GridPos gridSize, engine::Vec2 gridScaleSize, engine::Vec3 pathOffset = {0, 0, 0});

  // Stores the cell under its own coordinates and takes its walkability into the road grid. A
  // cell outside the grid is ignored; a second cell at the same coordinates is an authoring error
  // (std::invalid_argument).
  void Add(GridElement& cell);
  [[nodiscard]] GridElement* Get(int x, int y) const;
  [[nodiscard]] GridElement* Get(GridPos pos) const { return Get(pos.x, pos.y); }

  [[nodiscard]] std::optional<std::vector<engine::Vec3>> GetPath(const GridElement& gridFrom) const;
  [[nodiscard]] std::vector<GridElement*> GetNeighbours(const GridElement& node) const;
  [[nodiscard]] static bool IsTarget(const GridElement& gridElement);

  [[nodiscard]] GridPos GridSize() const noexcept { return gridSize; }
  [[nodiscard]] engine::Vec2 GridScaleSize() const noexcept { return gridScaleSize; }
  [[nodiscard]] engine::Vec3 PathOffset() const noexcept { return pathOffset; }
  [[nodiscard]] const RoadGrid& Road() const noexcept { return road; }
  // The world position of a cell's centre (the grid's parent transform is the board's).
  [[nodiscard]] engine::Vec3 CellWorldPosition(GridPos pos) const;

  // Called by a cell whose walkability changed.
  void CellWalkabilityChanged(const GridElement& cell);

 protected:
  // The level has loaded: the road's path table is built now rather than at the first take-out.
  void OnStart() override;

 private:
  GridPos gridSize;
  engine::Vec2 gridScaleSize;
  engine::Vec3 pathOffset;
  GridElementSerializableDictionary gridElements;
  RoadGrid road;
};

}  // namespace vorn
