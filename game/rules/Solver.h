#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "game/rules/PlayRules.h"

namespace vorn::rules {

// How far a search may go before it answers Budget: states met, seconds, and memory. The state
// budget also bounds memory: a search whose keys, states and open list would take more than
// BYTES_PER_STATE a state of the budget (and at least MIN_BYTES) stops there, whatever the
// level's size.
struct SolverLimits {
  static constexpr std::size_t DEFAULT_BUDGET = 400000;
  static constexpr std::size_t BYTES_PER_STATE = 512;
  static constexpr std::size_t MIN_BYTES = std::size_t{1} << 20;
  std::size_t states = DEFAULT_BUDGET;
  double seconds = std::numeric_limits<double>::infinity();
};

// Shortest winning lines by A*: a state costs the drags made so far plus the cars still to leave
// (each needs at least one drag, so the estimate never overshoots and the first win taken from
// the queue is a shortest one). States are kept as their keys, so two positions that differ only
// in the bar's drawing order are one, and the cars of free lanes (FreeLanes) stand at their
// starts in every state and are dragged only where they may leave. A line of leaving drags only
// is a shortest line; when A* has met 20,000 states without an answer a LineProbe looks for
// one, and on a board of free lanes without pipes the probe is the whole search. With the bar
// judged in leaving order one drag at a time is exactly the game, so None means no order of
// drags wins.
class Solver {
 public:
  enum class Status { Solved, None, Budget };
  using Limits = SolverLimits;
  struct Result {
    Status status = Status::None;
    std::vector<Move> moves;
    std::size_t states = 0;  // states met (a probe counts each of its dives)
    std::size_t bytes = 0;   // the most memory the search held
    double seconds = 0;
  };

  explicit Solver(const PlayRules& game, Limits limits = {}) : rules(game), limits_(limits) {}

  [[nodiscard]] Result Solve(const PlayState& from) const;
  [[nodiscard]] Result Solve() const { return Solve(rules.Initial()); }

  // "c1+,p1.2-,..." as `vorn sim` reads it.
  [[nodiscard]] static std::string Format(const BoardGeometry& board,
                                          const std::vector<Move>& moves);

 private:
  const PlayRules& rules;
  Limits limits_;
};

}  // namespace vorn::rules
