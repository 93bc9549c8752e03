#pragma once
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/platform/TemporaryDataFolder.h"

namespace vorn {
class Board;
}

namespace vorn::app {

// The real game started on one level file with a save of its own (so a tool never touches the
// player's), played until the level is ready and the start-up splash has gone. The engine and
// the game's run state are torn down again when the session goes.
class LevelSession {
 public:
  // `screen` (width, height in pixels) replaces the headless screen size before the game starts.
  explicit LevelSession(const std::filesystem::path& level,
                        std::optional<std::pair<int, int>> screen = std::nullopt);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // The level's board, or null when it never became ready to play.
  [[nodiscard]] Board* GetBoard() const noexcept { return board; }

 private:
  engine::TemporaryDataFolder scratch;
  Board* board = nullptr;
};

}  // namespace vorn::app
