#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace vorn::app {

// The whole game started in the current run (engine::Runtime): the start scene loaded, which
// starts every system. Set the screen the game starts on before. The destructor sends the quit
// hooks; the run's owner tears everything down afterwards. With `levelFiles` the game plays
// exactly those files instead of the shipped levels.
class GameSession {
 public:
  explicit GameSession(std::optional<std::vector<std::filesystem::path>> levelFiles = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  // False, after saying "vorn: no level could be loaded" on stderr, when the level list has no
  // level the game can play.
  [[nodiscard]] bool HasPlayableLevel() const;
  // Prints "vorn: level N is loaded and ready to play" the first time the game is ready.
  void ReportWhenReady();

 private:
  bool reported = false;
};

}  // namespace vorn::app
