/*
 * Searches from a given state for a shortest winning line and writes such lines as text. Each
 * distinct state is stored once in `nodes`, `seen` finds it by key, and `open` holds indices into
 * `nodes` in the order to try them. Parent indices link each state back to the start, which is how
 * the winning moves are recovered.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace vorn::app {

LevelSolver::Result LevelSolver::Solve(const SolverState& from) const {
  const auto started = std::chrono::steady_clock::now();
  Result result;
  struct Node {
    SolverState state;
    int parent;
    SolverMove move;
    int cost;
  };
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> seen;
  // Lowest estimate first; of equal estimates the deeper line, which is closer to a win.
  struct Entry {
    int estimate, cost, node;
    // priority_queue hands out its greatest entry, so the estimate is compared the wrong way round
    // on purpose: 5 comes out before 6, and of two entries with estimate 5, cost 3 comes out
    // before cost 2.
    bool operator<(const Entry& o) const {
      return estimate != o.estimate ? estimate > o.estimate : cost < o.cost;
    }
  };
  std::priority_queue<Entry> open;
  const auto finish = [&](Status status) {
    result.status = status;
    result.states = nodes.size();
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
  };

  // Parent -1 marks the start and stops the walk back over the moves.
  nodes.push_back({from, -1, {}, 0});
  seen.emplace(from.Key(), 0);
  open.push({from.Remaining(), 0, 0});
  while (!open.empty()) {
    const Entry entry = open.top();
    open.pop();
    // Reached again by a shorter line after this entry was queued.
    if (entry.cost != nodes[static_cast<std::size_t>(entry.node)].cost) continue;
    if (nodes[static_cast<std::size_t>(entry.node)].state.Won()) {
      for (int n = entry.node; nodes[static_cast<std::size_t>(n)].parent >= 0;
           n = nodes[static_cast<std::size_t>(n)].parent)
        result.moves.push_back(nodes[static_cast<std::size_t>(n)].move);
      std::reverse(result.moves.begin(), result.moves.end());
      return finish(Status::Solved);
    }
    // A copy, because push_back below may reallocate `nodes` and leave a reference dangling.
    const SolverState state = nodes[static_cast<std::size_t>(entry.node)].state;
    if (state.failed || rules.Doomed(state)) continue;
    for (const SolverMove move : rules.Moves(state)) {
      std::optional<SolverState> next = rules.Apply(state, move);
      if (!next) continue;
      const int cost = entry.cost + 1;
      auto [it, added] = seen.emplace(next->Key(), static_cast<int>(nodes.size()));
      if (!added) {
        Node& known = nodes[static_cast<std::size_t>(it->second)];
        if (known.cost <= cost) continue;
        // A shorter line to a known state rewires its node and queues it again. The old entry
        // stays in the queue, and its higher cost gives it away when it is popped.
        known.parent = entry.node;
        known.move = move;
        known.cost = cost;
        open.push({cost + known.state.Remaining(), cost, it->second});
        continue;
      }
      // Tested only when a new state would be stored, so shorter lines to known states never use
      // up budget.
      if (nodes.size() >= budget) return finish(Status::Budget);
      open.push({cost + next->Remaining(), cost, static_cast<int>(nodes.size())});
      nodes.push_back({std::move(*next), entry.node, move, cost});
    }
  }
  return finish(Status::None);
}

std::string LevelSolver::Format(const SolverBoard& board, const std::vector<SolverMove>& moves) {
  std::string text;
  for (const SolverMove& move : moves) {
    if (!text.empty()) text += ',';
    text += board.Cars()[static_cast<std::size_t>(move.car)].id;
    text += move.forwards ? '+' : '-';
  }
  return text;
}

}  // namespace vorn::app
