#include "game/rules/Solver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <queue>

#include "game/rules/FreeLanes.h"
#include "game/rules/LineProbe.h"
#include "game/rules/StateTable.h"

namespace vorn::rules {
namespace {

// Lowest estimate first; of equal estimates the deeper line, which is closer to a win.
struct Entry {
  int estimate, cost, node;
  bool operator<(const Entry& o) const {
    return estimate != o.estimate ? estimate > o.estimate : cost < o.cost;
  }
};

// The open list, with its storage in reach for the memory count.
class OpenList : public std::priority_queue<Entry> {
 public:
  [[nodiscard]] std::size_t Bytes() const noexcept { return c.capacity() * sizeof(Entry); }
};

// States the search meets before it also probes for a line of leaving drags only.
constexpr std::size_t PROBE_AFTER = 20000;

// How often the clock is read, in drags tried.
constexpr std::size_t CLOCK_EVERY = 256;

std::int32_t PackMove(Move move) { return move.car * 2 + (move.forwards ? 1 : 0); }
Move UnpackMove(std::int32_t packed) { return {packed / 2, (packed & 1) != 0}; }

}  // namespace

Solver::Result Solver::Solve(const PlayState& from) const {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  const BoardGeometry& board = rules.Board();
  const FreeLanes lanes(board);
  // Saturating: a size_t is 32 bits in the browser build.
  const std::size_t allowedBytes =
      limits_.states > std::numeric_limits<std::size_t>::max() / Limits::BYTES_PER_STATE
          ? std::numeric_limits<std::size_t>::max()
          : std::max(limits_.states * Limits::BYTES_PER_STATE, Limits::MIN_BYTES);
  Result result;
  StateTable nodes;
  OpenList open;
  std::size_t probed = 0;  // states the probe entered
  const auto finish = [&](Status status) {
    result.status = status;
    result.states = nodes.Size() + probed;
    result.bytes = std::max(result.bytes, nodes.Bytes() + open.Bytes());
    result.seconds = elapsed();
    return result;
  };

  PlayState start = from;
  lanes.Canonicalize(start);
  const auto outOfTime = [&] { return elapsed() > limits_.seconds; };
  // With every car in a free lane and no pipes a drag either leaves or changes nothing, so the
  // probe's search of lines of leaving drags is the whole search, and needs less memory.
  if (lanes.All() && board.Pipes().empty()) {
    const LineProbe::Result probe =
        LineProbe(rules, lanes).Find(start, {limits_.states, allowedBytes, outOfTime});
    probed = probe.states;
    result.bytes = probe.bytes;
    if (probe.line) result.moves = *probe.line;
    return finish(probe.line ? Status::Solved : probe.exhausted ? Status::None : Status::Budget);
  }
  open.push({start.Remaining(board), 0, nodes.Add(start.Key(board), -1, 0, 0)});
  std::size_t tried = 0;
  while (!open.empty()) {
    if (probed == 0 && nodes.Size() >= PROBE_AFTER) {
      const LineProbe::Result probe =
          LineProbe(rules, lanes).Find(start, {limits_.states / 2, allowedBytes / 2, outOfTime});
      probed = std::max<std::size_t>(1, probe.states);
      result.bytes = std::max(result.bytes, nodes.Bytes() + open.Bytes() + probe.bytes);
      if (probe.line) {
        result.moves = *probe.line;
        return finish(Status::Solved);
      }
    }
    const Entry entry = open.top();
    open.pop();
    // Reached again by a shorter line after this entry was queued.
    if (entry.cost != nodes[entry.node].cost) continue;
    const PlayState state = PlayState::FromKey(nodes.Key(entry.node), board);
    if (state.Won(board)) {
      for (std::int32_t n = entry.node; nodes[n].parent >= 0; n = nodes[n].parent)
        result.moves.push_back(UnpackMove(nodes[n].move));
      std::reverse(result.moves.begin(), result.moves.end());
      return finish(Status::Solved);
    }
    if (state.failed || rules.Doomed(state)) continue;
    for (const Move move : rules.Moves(state)) {
      // In a free lane only a drag that leaves leads anywhere new.
      const bool free = move.car < board.ParkedCount() && lanes.Free(move.car);
      if (free && !lanes.MayLeave(state, move)) continue;
      if (++tried % CLOCK_EVERY == 0 && elapsed() > limits_.seconds) return finish(Status::Budget);
      std::optional<Outcome> outcome = rules.Drag(state, move);
      if (!outcome || !outcome->Changed()) continue;
      if (free && outcome->kind != Outcome::Kind::Leave) continue;
      PlayState& next = outcome->next;
      lanes.Canonicalize(next);
      const int cost = entry.cost + 1;
      const std::string key = next.Key(board);
      if (const std::int32_t known = nodes.Find(key); known >= 0) {
        StateTable::Entry& node = nodes[known];
        if (node.cost <= cost) continue;
        node.parent = entry.node;
        node.move = PackMove(move);
        node.cost = cost;
        open.push({cost + next.Remaining(board), cost, known});
        continue;
      }
      if (nodes.Size() >= limits_.states || nodes.Bytes() + open.Bytes() > allowedBytes)
        return finish(Status::Budget);
      open.push(
          {cost + next.Remaining(board), cost, nodes.Add(key, entry.node, PackMove(move), cost)});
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
