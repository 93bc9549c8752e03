#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "SolverRules.h"

namespace vorn::app {

// Shortest winning lines by A*: a state costs the drags made so far plus the cars still to
// leave (each needs at least one drag, so the estimate never overshoots and the first win taken
// from the queue is a shortest one). States already seen are not searched again; a bar that can
// no longer avoid filling ends a line.
class LevelSolver {
 public:
  enum class Status { Solved, None, Budget };
  struct Result {
    Status status = Status::None;
    std::vector<SolverMove> moves;
    std::size_t states = 0;  // distinct states met
    double seconds = 0;
  };

  static constexpr std::size_t DEFAULT_BUDGET = 400000;

  explicit LevelSolver(const SolverRules& game, std::size_t stateBudget = DEFAULT_BUDGET)
      : rules(game), budget(stateBudget) {}

  [[nodiscard]] Result Solve(const SolverState& from) const;
  [[nodiscard]] Result Solve() const { return Solve(rules.Initial()); }

  // "c1+,p1.2-,..." as vorn sim reads it.
  [[nodiscard]] static std::string Format(const SolverBoard& board,
                                          const std::vector<SolverMove>& moves);

 private:
  const SolverRules& rules;
  std::size_t budget;
};

}  // namespace vorn::app
