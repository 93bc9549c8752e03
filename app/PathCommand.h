#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn path GRID.json X Y [--turns N]`: prints the road path the game would drive from (X, Y)
// as [[x, y], ...], or null. Returns the exit code (0, or 2 for bad input).
int RunPathCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
