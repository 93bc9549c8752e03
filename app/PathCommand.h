#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/rules/RoadGrid.h"

namespace vorn::app {

// A grid file's text: {"size": [W, H], "blocked": [[x, y], ...]}; every cell exists, listed ones
// are not walkable. None, with one line naming `file` in `error`, for anything else.
[[nodiscard]] std::optional<RoadGrid> ParseGrid(std::string_view text, const std::string& file,
                                                std::string& error);

// `vorn path GRID.json X Y [--turns N]`: prints the road path the game would drive from (X, Y)
// as [[x, y], ...], or null. Returns the exit code (0, or 2 for bad input).
int RunPathCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
