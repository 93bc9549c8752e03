#include "game/rules/LineProbe.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/StateTable.h"

namespace vorn::rules {
namespace {

// The first dive's allowance in states entered; each restart doubles it. The clock is read
// every CLOCK_EVERY drags tried.
constexpr std::size_t CLOCK_EVERY = 256;
constexpr std::size_t FIRST_DIVE = 256;

// A state on the dive with its drags that leave, in the order they are tried.
struct Frame {
  PlayState state;
  Move move;  // the drag that led here
  std::vector<Move> moves;
  std::size_t next = 0;
};

std::size_t BytesOf(const Frame& f) {
  return sizeof(Frame) + f.state.at.capacity() * 3 + f.state.emitted.capacity() * sizeof(int) +
         f.state.pipeCars.capacity() * sizeof(PlayState::PipeCar) +
         f.state.bar.capacity() * sizeof(PlayState::BarCar) + f.moves.capacity() * sizeof(Move);
}

}  // namespace

LineProbe::Result LineProbe::Find(const PlayState& start, const Limits& limits) const {
  const BoardGeometry& board = rules_.Board();
  Result result;
  StateTable dead;  // explored to the end without a win
  // The first dive tries the drags in the rules' own order; the restarts shuffle them.
  bool shuffle = false;
  std::uint64_t random = 0x9E3779B97F4A7C15ull;
  const auto shuffled = [&](const PlayState& state) {
    std::vector<Move> moves;
    for (const Move m : rules_.Moves(state))
      if (m.car >= board.ParkedCount() || !lanes_.Free(m.car) || lanes_.MayLeave(state, m))
        moves.push_back(m);
    for (std::size_t i = shuffle ? moves.size() : 0; i > 1; --i) {
      random = random * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(moves[i - 1], moves[(random >> 33) % i]);
    }
    // A car of a colour the bar holds first: it merges or builds towards a merge.
    std::stable_partition(moves.begin(), moves.end(), [&](Move m) {
      const MatchObjectType colour = board.Cars()[static_cast<std::size_t>(m.car)].color;
      return std::any_of(state.bar.begin(), state.bar.end(),
                         [&](const PlayState::BarCar& c) { return c.color == colour; });
    });
    return moves;
  };

  if (start.Won(board)) {
    result.line.emplace();
    return result;
  }
  std::size_t tried = 0;
  for (std::size_t allowance = FIRST_DIVE; result.states < limits.states; allowance *= 2) {
    const std::size_t stopAt = std::min(limits.states, result.states + allowance);
    std::vector<Frame> stack;
    std::size_t stackBytes = 0;
    stack.push_back({start, {}, shuffled(start)});
    stackBytes += BytesOf(stack.back());
    while (!stack.empty()) {
      if (result.states >= stopAt) break;
      Frame& top = stack.back();
      if (top.next == top.moves.size()) {
        const std::string key = top.state.Key(board);
        if (dead.Find(key) < 0) dead.Add(key, -1, 0, 0);
        stackBytes -= BytesOf(top);
        stack.pop_back();
        continue;
      }
      const Move move = top.moves[top.next++];
      if (++tried % CLOCK_EVERY == 0 && limits.outOfTime()) return result;
      std::optional<Outcome> outcome = rules_.Drag(top.state, move);
      if (!outcome || outcome->kind != Outcome::Kind::Leave) continue;
      PlayState& next = outcome->next;
      if (next.failed || rules_.Doomed(next)) continue;
      lanes_.Canonicalize(next);
      if (next.Won(board)) {
        std::vector<Move> line;
        for (std::size_t i = 1; i < stack.size(); ++i) line.push_back(stack[i].move);
        line.push_back(move);
        result.line = std::move(line);
        return result;
      }
      if (dead.Find(next.Key(board)) >= 0) continue;
      std::vector<Move> moves = shuffled(next);
      stack.push_back({std::move(next), move, std::move(moves)});
      stackBytes += BytesOf(stack.back());
      ++result.states;
      result.bytes = std::max(result.bytes, dead.Bytes() + stackBytes);
      if (result.bytes > limits.bytes) return result;
    }
    if (stack.empty()) {
      result.exhausted = true;
      return result;
    }
    shuffle = true;
  }
  return result;
}

}  // namespace vorn::rules
