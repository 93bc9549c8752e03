#pragma once
#include <optional>
#include <string>
#include <vector>

#include "SimMoves.h"
#include "game/rules/LevelLayout.h"

namespace vorn::app {

// A shortest winning line of the level by the solver, as moves; none (with `error`) when the
// solver finds none within its default limits.
[[nodiscard]] std::optional<std::vector<SimMove>> SolvedLine(const LevelLayout& level,
                                                             std::string& error);

}  // namespace vorn::app
