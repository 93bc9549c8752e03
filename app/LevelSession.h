#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"

namespace vorn {
class Board;
}

namespace vorn::app {

// The real game started on one level file with a save of its own (so a tool never touches the
// player's), played until the level is ready and the start-up splash has gone. The session is a
// run of its own (an engine context current on the creating thread), torn down when it goes.
class LevelSession {
 public:
  // `screen` (width, height in pixels) replaces the headless screen size before the game starts;
  // `prepare` runs in the session's run before the game starts (settings, services).
  explicit LevelSession(const std::filesystem::path& level,
                        std::optional<std::pair<int, int>> screen = std::nullopt,
                        const std::function<void()>& prepare = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // The level's board, or null when it never became ready to play.
  [[nodiscard]] Board* GetBoard() const noexcept { return board; }

 private:
  engine::Runtime runtime;  // first made, last gone: the run everything below lives in
  engine::TemporaryDataFolder scratch;
  Board* board = nullptr;
};

}  // namespace vorn::app
