#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "SimMoves.h"
#include "SimRunner.h"
#include "game/rules/LevelLayout.h"

namespace vorn::app {

// Plays one level file through the whole game headless, with a save of its own in a temporary
// folder, as vorn sim does; the events go to `out` (none: not written). None when the level
// never became ready to play or a signal stopped the run (see InterruptSignals). Throws
// std::runtime_error when no temporary folder can be made.
[[nodiscard]] std::optional<SimRunner::Result> PlayLevelFile(const std::filesystem::path& level,
                                                             const LevelLayout& layout,
                                                             std::vector<SimMove> moves,
                                                             std::optional<float> gap,
                                                             std::FILE* out);

}  // namespace vorn::app
