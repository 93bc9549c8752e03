/*
 * Loads a level in a session of its own and runs the given moves on its board to the end.
 */
#include "SimPlay.h"

#include "LevelSession.h"

namespace vorn::app {

std::optional<SimRunner::Result> PlayLevelFile(const std::filesystem::path& level,
                                               const LevelLayout& layout,
                                               std::vector<SimMove> moves, std::optional<float> gap,
                                               std::FILE* out) {
  // Must stay declared before the runner, whose destructor unregisters its event handlers while
  // the session still exists.
  const LevelSession session(level);
  Board* board = session.GetBoard();
  if (board == nullptr) {
    std::fprintf(stderr, "vorn sim: the level never became ready to play\n");
    return std::nullopt;
  }
  SimRunner runner(*board, layout, std::move(moves), gap, out);
  return runner.Run();
}

}  // namespace vorn::app
