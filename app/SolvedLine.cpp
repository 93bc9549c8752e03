/*
 * Solves a level and translates the solver's moves, which refer to cars by index, into moves that
 * carry car ids.
 */
#include "SolvedLine.h"

#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"

namespace vorn::app {

std::optional<std::vector<SimMove>> SolvedLine(const LevelLayout& level, std::string& error) {
  const rules::LevelRules game(level);
  const rules::Solver::Result solved = rules::Solver(game.Rules()).Solve();
  if (solved.status != rules::Solver::Status::Solved) {
    // Every status besides Solved and None is reported as an exhausted budget.
    error = solved.status == rules::Solver::Status::None ? "the level has no winning line"
                                                         : "the solver ran out of its budget";
    return std::nullopt;
  }
  std::vector<SimMove> moves;
  // The indices fit only the board of the `game` whose rules were solved.
  for (const rules::Move& move : solved.moves)
    moves.push_back({game.Board().Cars()[static_cast<std::size_t>(move.car)].id, move.forwards});
  return moves;
}

}  // namespace vorn::app
