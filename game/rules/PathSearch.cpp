#include "game/rules/PathSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vorn {
namespace {

constexpr std::uint16_t UNREACHED = 0xFFFF;
constexpr int NO_HEADING = -1;

constexpr int Opposite(int heading) { return 3 - heading; }  // down<->up, left<->right

std::array<int, 4> Steps(const RoadGrid& grid) {
  return {-grid.Stride(), -1, 1, grid.Stride()};  // in NEIGHBOUR_OFFSETS order
}

// State (cell, heading into it, turns used so far) as one index into the distance table.
struct StateIndex {
  int layers;
  [[nodiscard]] std::size_t operator()(int cell, int heading, int turns) const {
    return (static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(heading)) *
               static_cast<std::size_t>(layers) +
           static_cast<std::size_t>(turns);
  }
};

int TurnsAfter(int heading, int direction, int turns) {
  return turns + (heading != NO_HEADING && direction != heading ? 1 : 0);
}

// Remaining cells from a state, where `heading` may be NO_HEADING for the start.
std::uint16_t Remaining(const RoadGrid& grid, const std::vector<std::uint16_t>& table, int maxTurns,
                        int cell, int heading, int turns) {
  if (heading != NO_HEADING) return table[StateIndex{maxTurns + 1}(cell, heading, turns)];
  const std::array<int, 4> steps = Steps(grid);
  std::uint32_t best = UNREACHED;
  for (int d = 0; d < 4; ++d) {
    const int next = cell + steps[static_cast<std::size_t>(d)];
    if (!grid.IsWalkableIndex(next)) continue;
    const std::uint16_t after = table[StateIndex{maxTurns + 1}(next, d, 0)];
    if (after != UNREACHED && after + 1u < best) best = after + 1u;
  }
  return static_cast<std::uint16_t>(best);
}

}  // namespace

// A path never passes a cell twice, so it cannot turn more often than the grid has cells; a
// larger limit means the same as that and must not size the table.
int PathSearch::UsefulTurns(const RoadGrid& grid, int maxTurns) {
  return std::min(maxTurns, grid.Width() * grid.Height());
}

const std::vector<std::uint16_t>& PathSearch::ExitDistances(const RoadGrid& grid, int maxTurns) {
  if (!grid.exitDistances_.empty() && grid.exitDistancesTurns_ == maxTurns)
    return grid.exitDistances_;
  const int layers = maxTurns + 1;
  const StateIndex index{layers};
  const std::array<int, 4> steps = Steps(grid);
  auto& table = grid.exitDistances_;
  table.assign(static_cast<std::size_t>(grid.PaddedCount()) * 4 * static_cast<std::size_t>(layers),
               UNREACHED);
  grid.exitDistancesTurns_ = maxTurns;

  struct State {
    int cell, heading, turns;
  };
  std::vector<State> queue;
  // Arriving in the exit row ends a path, whatever the heading and the turns spent.
  for (int x = 0; x < grid.Width(); ++x) {
    const int cell = grid.Index({x, 0});
    if (!grid.IsWalkableIndex(cell)) continue;
    for (int h = 0; h < 4; ++h)
      for (int t = 0; t < layers; ++t) {
        table[index(cell, h, t)] = 0;
        queue.push_back({cell, h, t});
      }
  }
  // Backwards: which states step into this one? Being in `from` having arrived by `h` with `t`
  // turns, then moving by `s.heading` gives s. Only walkable cells are ever arrived in.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const State s = queue[head];
    const std::uint16_t distance =
        static_cast<std::uint16_t>(table[index(s.cell, s.heading, s.turns)] + 1);
    const int from = s.cell - steps[static_cast<std::size_t>(s.heading)];
    if (!grid.IsWalkableIndex(from) || grid.IsExitRowIndex(from)) continue;
    for (int h = 0; h < 4; ++h) {
      if (s.heading == Opposite(h)) continue;
      const int turns = s.turns - (h != s.heading ? 1 : 0);
      if (turns < 0) continue;
      std::uint16_t& entry = table[index(from, h, turns)];
      if (entry != UNREACHED) continue;
      entry = distance;
      queue.push_back({from, h, turns});
    }
  }
  return table;
}

std::optional<GridPath> PathSearch::ShortestWithTurnLimit(const RoadGrid& grid, GridPos start,
                                                          int maxTurns) {
  if (!grid.Contains(start) || maxTurns < 0) return std::nullopt;
  if (start.y == 0) return GridPath{start};
  maxTurns = UsefulTurns(grid, maxTurns);
  const auto& table = ExitDistances(grid, maxTurns);
  int cell = grid.Index(start), heading = NO_HEADING, turns = 0;
  std::uint16_t remaining = Remaining(grid, table, maxTurns, cell, heading, turns);
  if (remaining == UNREACHED) return std::nullopt;
  const std::array<int, 4> steps = Steps(grid);
  GridPath path{start};
  path.reserve(remaining + 1u);
  while (remaining > 0) {
    for (int d = 0; d < 4; ++d) {
      if (heading != NO_HEADING && d == Opposite(heading)) continue;
      const int next = cell + steps[static_cast<std::size_t>(d)];
      const int nextTurns = TurnsAfter(heading, d, turns);
      if (!grid.IsWalkableIndex(next) || nextTurns > maxTurns) continue;
      if (table[StateIndex{maxTurns + 1}(next, d, nextTurns)] != remaining - 1) continue;
      cell = next;
      heading = d;
      turns = nextTurns;
      --remaining;
      path.push_back(grid.PosOf(cell));
      break;
    }
  }
  return path;
}

bool PathSearch::AnyWithTurnLimit(const RoadGrid& grid, GridPos start, int maxTurns) {
  if (!grid.Contains(start) || maxTurns < 0) return false;
  if (start.y == 0) return true;
  maxTurns = UsefulTurns(grid, maxTurns);
  return Remaining(grid, ExitDistances(grid, maxTurns), maxTurns, grid.Index(start), NO_HEADING,
                   0) != UNREACHED;
}

std::optional<GridPath> PathSearch::Shortest(const RoadGrid& grid, GridPos start) {
  if (!grid.Contains(start)) return std::nullopt;
  if (start.y == 0) return GridPath{start};
  // Without a turn limit the heading carries no information: a plain breadth-first search over
  // cells in neighbour order finds the first shortest path (first discovery = first walk).
  const std::array<int, 4> steps = Steps(grid);
  std::vector<int> parent(static_cast<std::size_t>(grid.PaddedCount()), -1);
  const int startCell = grid.Index(start);
  parent[static_cast<std::size_t>(startCell)] = startCell;
  std::vector<int> queue{startCell};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int cell = queue[head];
    for (const int step : steps) {
      const int next = cell + step;
      if (!grid.IsWalkableIndex(next) || parent[static_cast<std::size_t>(next)] != -1) continue;
      parent[static_cast<std::size_t>(next)] = cell;
      if (!grid.IsExitRowIndex(next)) {
        queue.push_back(next);
        continue;
      }
      GridPath reversed;
      for (int c = next; c != startCell; c = parent[static_cast<std::size_t>(c)])
        reversed.push_back(grid.PosOf(c));
      reversed.push_back(start);
      return GridPath(reversed.rbegin(), reversed.rend());
    }
  }
  return std::nullopt;
}

}  // namespace vorn
