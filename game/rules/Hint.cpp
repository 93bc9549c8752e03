/*
 * Runs a full search from the position and keeps its status, plus the first move if there is one.
 */
#include "game/rules/Hint.h"

namespace vorn::rules {

Hint HintFrom(const PlayRules& rules, const PlayState& state, Solver::Limits limits) {
  const Solver::Result result = Solver(rules, limits).Solve(state);
  Hint hint;
  hint.status = result.status;
  if (result.status == Solver::Status::Solved && !result.moves.empty())
    hint.move = result.moves.front();
  return hint;
}

}  // namespace vorn::rules
