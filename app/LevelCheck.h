#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/LevelLayout.h"
#include "game/rules/Solver.h"

namespace vorn::app {

// What vorn check finds out about one level file.
struct LevelReport {
  std::string id;
  int cars = 0;                         // parked cars and the cars the pipes will push out
  int colours = 0;                      // distinct colours
  std::optional<int> par;               // fewest drags that win
  std::optional<double> winningFirsts;  // share of the first drags after which a win remains
  std::optional<double> deadEnds;       // share of playouts by a bar-watching player that end lost
  int peakBar = 0;                      // most cars in the bar at once on the par line
  int slots = 0;
  std::size_t states = 0;             // states the shortest-line search met
  double seconds = 0;                 // time of that search
  std::string moves;                  // the par line, as vorn sim reads it
  std::vector<std::string> problems;  // empty when the level passes

  [[nodiscard]] bool Passed() const { return problems.empty(); }
};

class LevelCheck {
 public:
  static constexpr int PLAYOUTS = 200;
  static constexpr int PLAYOUT_MOVES = 400;

  // Reads the file with every rule of the level format, runs the static checks, finds a
  // shortest winning line, measures the level and replays the line in the real game, which
  // must win with it.
  [[nodiscard]] static LevelReport Run(const std::filesystem::path& file,
                                       rules::Solver::Limits limits = {});

  // Plays `moves` through the whole game headless; true when the game declares the level won.
  [[nodiscard]] static bool WinsInGame(const std::filesystem::path& file, const LevelLayout& level,
                                       const std::string& moves);

  // The table vorn check prints: a header and one row per level.
  [[nodiscard]] static std::string Header();
  [[nodiscard]] static std::string Row(const LevelReport& report);
};

}  // namespace vorn::app
