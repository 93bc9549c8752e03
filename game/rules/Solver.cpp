#include "game/rules/Solver.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <queue>
#include <string_view>
#include <unordered_map>

namespace vorn::rules {
namespace {

struct Node {
  std::string key;
  int parent;
  Move move;
  int cost;
};

// Lowest estimate first; of equal estimates the deeper line, which is closer to a win.
struct Entry {
  int estimate, cost, node;
  bool operator<(const Entry& o) const {
    return estimate != o.estimate ? estimate > o.estimate : cost < o.cost;
  }
};

// How often the clock is read, in states taken from the queue.
constexpr std::size_t CLOCK_EVERY = 256;

}  // namespace

Solver::Result Solver::Solve(const PlayState& from) const {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  const BoardGeometry& board = rules.Board();
  Result result;
  // A deque keeps every key where it is, so the index can point into it.
  std::deque<Node> nodes;
  std::unordered_map<std::string_view, int> seen;
  std::priority_queue<Entry> open;
  const auto finish = [&](Status status) {
    result.status = status;
    result.states = nodes.size();
    result.seconds = elapsed();
    return result;
  };
  const auto add = [&](std::string key, const PlayState& state, int parent, Move move, int cost) {
    nodes.push_back({std::move(key), parent, move, cost});
    const int index = static_cast<int>(nodes.size()) - 1;
    seen.emplace(nodes.back().key, index);
    open.push({cost + state.Remaining(board), cost, index});
  };

  add(from.Key(), from, -1, {}, 0);
  std::size_t taken = 0;
  while (!open.empty()) {
    const Entry entry = open.top();
    open.pop();
    const Node& node = nodes[static_cast<std::size_t>(entry.node)];
    // Reached again by a shorter line after this entry was queued.
    if (entry.cost != node.cost) continue;
    if (++taken % CLOCK_EVERY == 0 && elapsed() > limits_.seconds) return finish(Status::Budget);
    const PlayState state = PlayState::FromKey(node.key, board);
    if (state.Won(board)) {
      for (int n = entry.node; nodes[static_cast<std::size_t>(n)].parent >= 0;
           n = nodes[static_cast<std::size_t>(n)].parent)
        result.moves.push_back(nodes[static_cast<std::size_t>(n)].move);
      std::reverse(result.moves.begin(), result.moves.end());
      return finish(Status::Solved);
    }
    if (state.failed || rules.Doomed(state)) continue;
    for (const Move move : rules.Moves(state)) {
      std::optional<PlayState> next = rules.Apply(state, move);
      if (!next) continue;
      const int cost = entry.cost + 1;
      std::string key = next->Key();
      if (const auto it = seen.find(key); it != seen.end()) {
        Node& known = nodes[static_cast<std::size_t>(it->second)];
        if (known.cost <= cost) continue;
        known.parent = entry.node;
        known.move = move;
        known.cost = cost;
        open.push({cost + next->Remaining(board), cost, it->second});
        continue;
      }
      if (nodes.size() >= limits_.states) return finish(Status::Budget);
      add(std::move(key), *next, entry.node, move, cost);
    }
  }
  return finish(Status::None);
}

std::string Solver::Format(const BoardGeometry& board, const std::vector<Move>& moves) {
  std::string text;
  for (const Move& move : moves) {
    if (!text.empty()) text += ',';
    text += board.Cars()[static_cast<std::size_t>(move.car)].id;
    text += move.forwards ? '+' : '-';
  }
  return text;
}

}  // namespace vorn::rules
