/*
 * Judges a level in stages, and the first stage that finds a problem ends the examination with its
 * reason in the report. Examine reads the layout, runs the static checks, solves on the rules
 * model, walks the winning line for the peak bar and then measures difficulty. Replay comes after
 * it and needs the line found there; Run calls it only for a report that passed. Header and Row
 * print the table and must keep the same columns in the same order.
 */
#include "LevelCheck.h"

#include "engine/platform/PrintableText.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "LevelStaticChecks.h"
#include "SimMoves.h"
#include "SimPlay.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/LevelRules.h"

namespace vorn::app {
namespace {

using rules::Move;
using rules::PlayRules;
using rules::PlayState;
using rules::Solver;

// A missing share shows as "-", so it cannot be mistaken for 0%; 0.25 shows as "25%".
std::string Percent(const std::optional<double>& share) {
  if (!share) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", *share * 100);
  return text;
}

}  // namespace

// A line that does not parse against this level counts as not winning; the parser's own message is
// dropped.
bool LevelCheck::WinsInGame(const std::filesystem::path& file, const LevelLayout& level,
                            const std::string& moves) {
  std::string error;
  auto parsed = ParseSimMoves(moves, level, error);
  if (!parsed) return false;
  const auto result = PlayLevelFile(std::filesystem::absolute(file), level, std::move(*parsed),
                                    std::nullopt, nullptr);
  return result == SimRunner::Result::Won;
}

// The budget grows with the level but has a floor: 1000 solved states give 20000, raised to 50000,
// while 10000 give 200000. Only the state count of the caller's limits is replaced.
rules::DifficultyFigures LevelCheck::Measure(const PlayRules& rules, std::size_t solvedStates,
                                             Solver::Limits limits) {
  limits.states = std::max<std::size_t>(solvedStates * 20, 50000);
  return rules::DifficultyModel::Measure(rules, MODEL_SEED, limits);
}

LevelReport LevelCheck::Run(const std::filesystem::path& file, Solver::Limits limits) {
  LevelReport report = Examine(file, limits);
  if (report.Passed()) Replay(file, report);
  return report;
}

// Reads the file again because the report carries no layout. A failed read and a lost game add the
// same problem, after which Passed() is false although par and the figures stay filled in.
void LevelCheck::Replay(const std::filesystem::path& file, LevelReport& report) {
  const auto read = LevelLayoutReader::ReadFile(file);
  if (!read || !WinsInGame(file, *read.value, report.moves))
    report.problems.push_back("the game does not win with the solver's line " + report.moves);
}

LevelReport LevelCheck::Examine(const std::filesystem::path& file, Solver::Limits limits) {
  LevelReport report;
  // The file name stands in as the id only when the file cannot be read; otherwise the other
  // overload reports the level's own id.
  report.id = file.filename().string();
  const auto read = LevelLayoutReader::ReadFile(file);
  if (!read) {
    report.problems.push_back(read.error);
    return report;
  }
  return Examine(*read.value, limits);
}

LevelReport LevelCheck::Examine(const LevelLayout& level, Solver::Limits limits) {
  LevelReport report;
  report.id = level.id;
  report.slots = level.slots;
  std::set<MatchObjectType> colours;
  for (const CarLayout& car : level.cars) colours.insert(car.color);
  report.cars = static_cast<int>(level.cars.size());
  for (const PipeLayout& pipe : level.pipes) {
    report.cars += static_cast<int>(pipe.queue.size());
    colours.insert(pipe.queue.begin(), pipe.queue.end());
  }
  report.colours = static_cast<int>(colours.size());
  // Both checks run before the return, so one pass lists the problems of both, and no search is
  // spent on a level that already failed.
  for (auto problems : {LevelStaticChecks::RoadExits(level), LevelStaticChecks::PipeMouths(level)})
    report.problems.insert(report.problems.end(), problems.begin(), problems.end());
  if (!report.Passed()) return report;

  const rules::LevelRules game(level);
  const PlayRules& rules = game.Rules();
  const Solver::Result solved = Solver(rules, limits).Solve();
  // Copied before the status is looked at, so a failed search still shows what it cost. Par stays
  // unset on failure, which is how Row knows to print dashes.
  report.states = solved.states;
  report.seconds = solved.seconds;
  if (solved.status != Solver::Status::Solved) {
    report.problems.push_back(solved.status == Solver::Status::None
                                  ? "no winning line exists"
                                  : "the search ran out of its budget of " +
                                        std::to_string(limits.states) + " states");
    return report;
  }
  report.par = static_cast<int>(solved.moves.size());
  report.moves = Solver::Format(game.Board(), solved.moves);
  PlayState state = rules.Initial();
  // Replays the solver's moves from the same initial state. The bar is counted before each leaving
  // drag: 4 cars there and one leaving make a peak of 5, even if the next state holds fewer.
  for (const Move move : solved.moves) {
    const std::optional<rules::Outcome> outcome = rules.Drag(state, move);
    // The cars in the bar at once: those keeping a place and the one that just left.
    if (outcome->kind == rules::Outcome::Kind::Leave)
      report.peakBar = std::max(report.peakBar, static_cast<int>(state.bar.size()) + 1);
    state = outcome->next;
  }
  report.figures = Measure(rules, solved.states, limits);
  return report;
}

std::string LevelCheck::Header() {
  std::string header = "| level | cars | colours | bar | par |";
  std::string rule = "|---|---|---|---|---|";
  for (const rules::PersonaPlays& p : rules::DifficultyModel::Personas()) {
    header += " " + p.persona.Name() + " |";
    rule += "---|";
  }
  header +=
      " safe first take-outs | first bumps | dead positions | difficulty | peak bar | states | "
      "seconds | result |";
  rule += "---|---|---|---|---|---|---|---|";
  return header + "\n" + rule;
}

// Figures depend on par being set, not on the level passing: a level that fails only its replay
// keeps its figures beside the FAIL text.
std::string LevelCheck::Row(const LevelReport& report) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", report.seconds);
  std::string result = "ok";
  if (!report.Passed()) {
    result = "FAIL:";
    for (const std::string& problem : report.problems) result += " " + problem + ";";
    // Drops the last semicolon, so two problems read "FAIL: a; b".
    result.pop_back();
  }
  const bool solved = report.par.has_value();
  const rules::DifficultyFigures& f = report.figures;
  std::string row = "| " + report.id + " | " + std::to_string(report.cars) + " | " +
                    std::to_string(report.colours) + " | " + std::to_string(report.slots) +
                    (report.slots > 0 && report.slots < 7 ? " (small)" : "") + " | " +
                    (solved ? std::to_string(*report.par) : "-") + " |";
  // Loops over the personas as Header does, not over the rates, so an unsolved level with no rates
  // still fills every column.
  for (std::size_t p = 0; p < rules::DifficultyModel::Personas().size(); ++p)
    row += " " + (solved && p < f.rates.size() ? Percent(f.rates[p].Rate()) : "-") + " |";
  const auto fraction = [](int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
  };
  char difficulty[16];
  std::snprintf(difficulty, sizeof difficulty, "%.1f", f.difficulty);
  row += " " + (solved ? fraction(f.safeTakeOuts, f.firstTakeOuts) : "-") + " | " +
         (solved ? fraction(f.safeBumps, f.firstBumps) : "-") + " | " +
         (solved ? Percent(f.deadPositions) : "-") + " | " + (solved ? difficulty : "-") + " | " +
         (solved ? std::to_string(report.peakBar) + "/" + std::to_string(report.slots) : "-") +
         " | " + std::to_string(report.states) + " | " + seconds + " | " + result + " |";
  // Ids, lines and problems echo the level file.
  return engine::PrintableText(row);
}

}  // namespace vorn::app
