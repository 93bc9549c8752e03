/*
 * Backs two commands over level files: one searches a single level for a winning line, prints it
 * and plays it in the game; the other examines many levels and prints a row for each. Both send
 * their arguments through ParseArgs, which fills the file list and the search limits. Check works
 * in two passes: Examine fills the reports in parallel, then Replay takes those that passed, in
 * argument order. Unusable arguments give code 2, and a level that falls short gives 1.
 */
#include "SolveCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "LevelCheck.h"
#include "ParallelRun.h"
#include "ProgressBar.h"
#include "engine/platform/PrintableText.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"

namespace vorn::app {
namespace {

constexpr const char* SOLVE_USAGE =
    "usage: vorn solve LEVEL.json [--budget STATES] [--seconds SECONDS]";
constexpr const char* CHECK_USAGE =
    "usage: vorn check [--budget STATES] [--seconds SECONDS] LEVEL.json...";

int BadInput(const char* command, const std::string& message) {
  std::fprintf(stderr, "vorn %s: %s\n", command, message.c_str());
  return 2;
}

std::optional<std::size_t> ParseBudget(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Besides trailing text such as "5k", a budget of 0 is refused.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as !(value > 0) so that NaN, which from_chars can read from "nan", is refused as well;
  // value <= 0 would let it through.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

// Splits the arguments into files and the search's limits; false (with the message printed) for
// bad usage.
bool ParseArgs(const char* command, const char* usage, std::span<const std::string_view> args,
               std::vector<std::string_view>& files, rules::Solver::Limits& limits) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--budget") {
      // The index moves on only when a value follows, so a missing value and a malformed one end
      // in the same message. A repeated flag overrides the earlier one.
      const auto value = i + 1 < args.size() ? ParseBudget(args[++i]) : std::nullopt;
      if (!value) {
        BadInput(command, "--budget needs a number of states above 0");
        return false;
      }
      limits.states = *value;
    } else if (args[i] == "--seconds") {
      const auto value = i + 1 < args.size() ? ParseSeconds(args[++i]) : std::nullopt;
      if (!value) {
        BadInput(command, "--seconds needs a number of seconds above 0");
        return false;
      }
      limits.seconds = *value;
    } else if (args[i].starts_with("--")) {
      BadInput(command, "unexpected '" + std::string(args[i]) + "' (" + usage + ")");
      return false;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) BadInput(command, usage);
  return !files.empty();
}

}  // namespace

int RunSolveCommand(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  rules::Solver::Limits limits;
  if (!ParseArgs("solve", SOLVE_USAGE, args, files, limits)) return 2;
  if (files.size() != 1) return BadInput("solve", SOLVE_USAGE);
  const std::filesystem::path file(files[0]);
  const auto level = LevelLayoutReader::ReadFile(file);
  if (!level) return BadInput("solve", level.error);
  const rules::LevelRules game(*level.value);
  const rules::Solver::Result result = rules::Solver(game.Rules(), limits).Solve();
  // The raw line is kept for the replay below; only the printed copy goes through PrintableText.
  // Any status other than Solved and None prints as "budget".
  const std::string line = result.status == rules::Solver::Status::Solved
                               ? rules::Solver::Format(game.Board(), result.moves)
                           : result.status == rules::Solver::Status::None ? "none"
                                                                          : "budget";
  // Car ids come from the level file.
  std::printf("%s\n%zu states explored in %.3f s\n", engine::PrintableText(line).c_str(),
              result.states, result.seconds);
  // Puts the result out before the replay in the game begins.
  std::fflush(stdout);
  // Without a solution, line holds a status word instead of moves, so it must not reach
  // WinsInGame.
  if (result.status != rules::Solver::Status::Solved) return 1;
  if (!LevelCheck::WinsInGame(file, *level.value, line)) {
    std::fprintf(stderr, "vorn solve: the game does not win with this line\n");
    return 1;
  }
  return 0;
}

int RunCheckCommand(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  rules::Solver::Limits limits;
  if (!ParseArgs("check", CHECK_USAGE, args, files, limits)) return 2;
  // The rules model's part runs on every core; the game's replays one after another, as the
  // game runs one level at a time.
  std::vector<LevelReport> reports(files.size());
  {
    // The block ends this bar before the header is printed and the second bar starts.
    ProgressBar progress("examining", files.size());
    // Each call writes only the element of its own index in a vector sized beforehand, so the
    // calls don't share a report and the rows keep the argument order.
    ParallelRun(files.size(), [&](std::size_t i) {
      reports[i] = LevelCheck::Examine(std::filesystem::path(files[i]), limits);
      progress.Advance();
    });
  }
  std::printf("%s\n", LevelCheck::Header().c_str());
  bool passed = true;
  ProgressBar progress("replaying", files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (reports[i].Passed()) LevelCheck::Replay(std::filesystem::path(files[i]), reports[i]);
    // Passed is asked again after the replay, so the verdict rests on the report as it stands
    // then. One failed level keeps the result false, yet the loop goes on so that every file gets
    // its row.
    passed = passed && reports[i].Passed();
    std::printf("%s\n", LevelCheck::Row(reports[i]).c_str());
    std::fflush(stdout);
    progress.Advance();
  }
  return passed ? 0 : 1;
}

}  // namespace vorn::app
