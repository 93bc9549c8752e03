#pragma once
#include <optional>

#include "game/rules/PlayRules.h"
#include "game/rules/Solver.h"

namespace vorn::rules {

// What a hint says from a position: the first drag of a shortest winning line, or that no order
// of drags wins from here (exact: the solver plays the game's own rules), or that the search ran
// out of its limits.
struct Hint {
  Solver::Status status = Solver::Status::None;
  std::optional<Move> move;  // when Solved and not won already
};

[[nodiscard]] Hint HintFrom(const PlayRules& rules, const PlayState& state,
                            Solver::Limits limits = {});

}  // namespace vorn::rules
