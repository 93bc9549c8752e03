#pragma once
#include <optional>
#include <vector>

namespace vorn {

class GridElement;
class GridManager;

// The shortest road path to row 0 with no limit on turns.
class PathFinderWithoutMaxTurn {
 public:
  [[nodiscard]] static std::optional<std::vector<GridElement*>> FindShortestPath(
      const GridElement& startGridElement, const GridManager& gridManager);
};

}  // namespace vorn
