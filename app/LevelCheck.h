#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Difficulty.h"
#include "game/rules/LevelLayout.h"
#include "game/rules/Solver.h"

namespace vorn::app {

// What vorn check finds out about one level file.
struct LevelReport {
  std::string id;
  int cars = 0;                      // parked cars and the cars the pipes will push out
  int colours = 0;                   // distinct colours
  std::optional<int> par;            // fewest drags that win
  rules::DifficultyFigures figures;  // the difficulty model's measures, once solved
  int peakBar = 0;                   // most cars in the bar at once on the par line
  int slots = 0;
  std::size_t states = 0;             // states the shortest-line search met
  double seconds = 0;                 // time of that search
  std::string moves;                  // the par line, as vorn sim reads it
  std::vector<std::string> problems;  // empty when the level passes

  [[nodiscard]] bool Passed() const { return problems.empty(); }
};

class LevelCheck {
 public:
  // The seed of the difficulty model's plays, the same for every level so figures compare.
  static constexpr std::uint32_t MODEL_SEED = 20261224u;

  // Reads the file with every rule of the level format, runs the static checks, finds a
  // shortest winning line and measures the level on the rules model alone, so levels can be
  // examined on several threads at once.
  [[nodiscard]] static LevelReport Examine(const std::filesystem::path& file,
                                           rules::Solver::Limits limits = {});
  [[nodiscard]] static LevelReport Examine(const LevelLayout& level,
                                           rules::Solver::Limits limits = {});
  // Replays the par line of an examined level in the real game, which must win with it.
  static void Replay(const std::filesystem::path& file, LevelReport& report);
  // Both, for one level.
  [[nodiscard]] static LevelReport Run(const std::filesystem::path& file,
                                       rules::Solver::Limits limits = {});

  // The difficulty model's figures of a solved level; the searches of its first drags and
  // positions get the budget the whole level took, many times over.
  [[nodiscard]] static rules::DifficultyFigures Measure(const rules::PlayRules& rules,
                                                        std::size_t solvedStates,
                                                        rules::Solver::Limits limits);

  // Plays `moves` through the whole game headless; true when the game declares the level won.
  [[nodiscard]] static bool WinsInGame(const std::filesystem::path& file, const LevelLayout& level,
                                       const std::string& moves);

  // The table vorn check prints: a header and one row per level.
  [[nodiscard]] static std::string Header();
  [[nodiscard]] static std::string Row(const LevelReport& report);
};

}  // namespace vorn::app
