#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn sim LEVEL.json --moves M1,M2,... [--gap SECONDS]`: plays the level headless through the
// real game with injected drags and prints one JSON object per event and a result line.
// Returns 0 for a won or failed level, 1 when it did not end, 2 for bad input.
int RunSimCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
