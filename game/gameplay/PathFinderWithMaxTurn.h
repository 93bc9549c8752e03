#pragma once
#include <optional>
#include <vector>

namespace vorn {

class GridElement;
class GridManager;

// Road paths with a turn limit, over the manager's cells. The search itself is PathSearch on the
// manager's road grid; these map its cells back to the manager's GridElements.
class PathFinderWithMaxTurn {
 public:
  // Fewest cells from the start to row 0 with at most maxTurns direction changes; of equally
  // short ones, the first in down-left-right-up order. None when no path fits.
  [[nodiscard]] static std::optional<std::vector<GridElement*>> FindShortestPath(
      const GridElement& startGridElement, int maxTurns, const GridManager& gridManager);
  [[nodiscard]] static bool FindAnyPath(const GridElement& startGridElement, int maxTurns,
                                        const GridManager& gridManager);
};

}  // namespace vorn
