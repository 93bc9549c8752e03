#pragma once
#include <cstdio>
#include <memory>
#include <optional>

#include "SimRunner.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace vorn {
class Board;
}

namespace vorn::app {

// Plays the running game as a player would, from wherever its save stands: PLAY on the main
// menu, each level by the solver's shortest line dragged with injected touches, NEXT on the won
// window. It only touches the screen; the frames are stepped by whoever drives the game (the
// headless loop or the desktop window), with BeforeFrame before and AfterFrame after each.
class Autoplayer {
 public:
  // Plays `levels` levels, or up to and including the last level of the list when none. Writes
  // "level N: won, stars S, T s, rating R, gold G" to `stream` per level won.
  Autoplayer(std::optional<int> levels, std::FILE* stream);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  void BeforeFrame();
  // False once the levels are played, or one was not won.
  [[nodiscard]] bool AfterFrame();
  // 0 when every level played was won, else 1.
  [[nodiscard]] int ExitCode() const noexcept { return failed ? 1 : 0; }

  // Game seconds a level may take to become ready before the run gives up.
  static constexpr float MAX_WAIT_SECONDS = 60;

 private:
  enum class Phase { Waiting, Playing, Done };

  void Wait();
  void StartLevel(Board& board);
  void FinishLevel();
  // Down at the button's centre this frame, up the next, once the button takes touches there.
  bool PressButton(const char* name);
  void Fail(const std::string& why);

  std::optional<int> levelsLeft;
  std::FILE* out;
  Phase phase = Phase::Waiting;
  std::unique_ptr<SimRunner> runner;
  engine::Ref<Board> lastBoard;
  int levelNumber = 0;
  bool lastPosition = false;
  float waited = 0;
  bool pressedPlay = false;
  bool pressedNext = true;  // no won window to leave before the first level
  int tapFrame = -1;
  engine::Vec2 tapAt{0, 0};
  bool failed = false;
};

}  // namespace vorn::app
