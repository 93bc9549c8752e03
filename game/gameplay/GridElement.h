#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/rules/RoadGrid.h"

namespace vorn {

class GridManager;

// One cell of a level's grid. Road cells carry a collider and a rigid body, so a car driving out
// of its spot finds the road with its box cast.
class GridElement final : public engine::Component {
 public:
  void Init(GridPos pos, GridManager& manager);
  // Also tells the manager, whose road grid answers the path queries.
  void SetWalkable(bool walkable);

  [[nodiscard]] GridPos GetGridPos() const noexcept { return gridPos; }
  [[nodiscard]] int GridX() const noexcept { return gridPos.x; }
  [[nodiscard]] int GridY() const noexcept { return gridPos.y; }
  [[nodiscard]] bool IsWalkable() const noexcept { return isWalkable; }
  [[nodiscard]] GridManager* GetGridManager() const noexcept { return gridManager.Get(); }

  // World positions from this cell to the exit row; none without a path within the turn limit.
  [[nodiscard]] std::optional<std::vector<engine::Vec3>> GetPath() const;

 private:
  GridPos gridPos{0, 0};
  engine::Ref<GridManager> gridManager;
  bool isWalkable = true;
};

}  // namespace vorn
