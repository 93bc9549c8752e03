#include "LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <random>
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

// The share of the first drags (those that change anything) after which the level can still
// be won. The budget of each search is the one the whole level took, so a level never looks
// easier because a search gave up.
std::optional<double> WinningFirsts(const PlayRules& rules, Solver::Limits limits) {
  const PlayState start = rules.Initial();
  int moves = 0, winning = 0;
  for (const Move move : rules.Moves(start)) {
    const auto next = rules.Apply(start, move);
    if (!next) continue;
    ++moves;
    const Solver::Result result = Solver(rules, limits).Solve(*next);
    if (result.status == Solver::Status::Budget) return std::nullopt;
    if (result.status == Solver::Status::Solved) ++winning;
  }
  if (moves == 0) return std::nullopt;
  return static_cast<double>(winning) / moves;
}

// How a drag looks to a player who watches the bar only: filling it is worst, then a bump, a
// new colour, a colour already waiting, and best a triple.
int Appeal(const rules::BoardGeometry& board, const PlayState& before, Move move,
           const PlayState& after) {
  if (after.failed) return -1;
  if (after.Remaining(board) == before.Remaining(board)) return 0;
  if (after.bar.size() < before.bar.size()) return 3;
  const MatchObjectType colour = board.Cars()[static_cast<std::size_t>(move.car)].color;
  return std::any_of(before.bar.begin(), before.bar.end(),
                     [&](const PlayState::BarCar& c) { return c.color == colour; })
             ? 2
             : 1;
}

// A player who looks only at the bar: completes a triple when a free car can, else joins a
// colour already waiting, else starts a new colour, and bumps a car only when nothing else
// moves, choosing at random within the best kind and never filling the bar when another drag
// does not. How often does that end lost (the bar full, or nothing left that moves)? Playouts
// that go on without an end are not counted.
std::optional<double> DeadEnds(const PlayRules& rules) {
  const rules::BoardGeometry& board = rules.Board();
  std::mt19937 random(20261224u);
  int ended = 0, lost = 0;
  for (int playout = 0; playout < LevelCheck::PLAYOUTS; ++playout) {
    PlayState state = rules.Initial();
    for (int step = 0; step < LevelCheck::PLAYOUT_MOVES; ++step) {
      if (state.Won(board) || state.failed) break;
      std::vector<PlayState> best;
      int bestKind = -2;
      for (const Move move : rules.Moves(state)) {
        std::optional<PlayState> next = rules.Apply(state, move);
        if (!next) continue;
        const int kind = Appeal(rules.Board(), state, move, *next);
        if (kind < bestKind) continue;
        if (kind > bestKind) best.clear();
        bestKind = kind;
        best.push_back(std::move(*next));
      }
      if (best.empty()) {
        state.failed = true;  // nothing moves any more
        break;
      }
      state =
          std::move(best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random)]);
    }
    if (state.Won(board) || state.failed) ++ended;
    if (state.failed) ++lost;
  }
  if (ended == 0) return std::nullopt;
  return static_cast<double>(lost) / ended;
}

std::string Percent(const std::optional<double>& share) {
  if (!share) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", *share * 100);
  return text;
}

}  // namespace

bool LevelCheck::WinsInGame(const std::filesystem::path& file, const LevelLayout& level,
                            const std::string& moves) {
  std::string error;
  auto parsed = ParseSimMoves(moves, level, error);
  if (!parsed) return false;
  const auto result = PlayLevelFile(std::filesystem::absolute(file), level, std::move(*parsed),
                                    std::nullopt, nullptr);
  return result == SimRunner::Result::Won;
}

LevelReport LevelCheck::Run(const std::filesystem::path& file, Solver::Limits limits) {
  LevelReport report;
  report.id = file.filename().string();
  const auto read = LevelLayoutReader::ReadFile(file);
  if (!read) {
    report.problems.push_back(read.error);
    return report;
  }
  const LevelLayout& level = *read.value;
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
  for (auto problems : {LevelStaticChecks::RoadExits(level), LevelStaticChecks::PipeMouths(level)})
    report.problems.insert(report.problems.end(), problems.begin(), problems.end());
  if (!report.Passed()) return report;

  const rules::LevelRules game(level);
  const PlayRules& rules = game.Rules();
  const Solver::Result solved = Solver(rules, limits).Solve();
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
  for (const Move move : solved.moves) {
    const std::optional<rules::Outcome> outcome = rules.Drag(state, move);
    // The cars in the bar at once: those keeping a place and the one that just left.
    if (outcome->kind == rules::Outcome::Kind::Leave)
      report.peakBar = std::max(report.peakBar, static_cast<int>(state.bar.size()) + 1);
    state = outcome->next;
  }
  Solver::Limits firsts = limits;
  firsts.states = std::max<std::size_t>(solved.states * 20, 50000);
  report.winningFirsts = WinningFirsts(rules, firsts);
  report.deadEnds = DeadEnds(rules);
  if (!WinsInGame(file, level, report.moves))
    report.problems.push_back("the game does not win with the solver's line " + report.moves);
  return report;
}

std::string LevelCheck::Header() {
  return "| level | cars | colours | par | winning first moves | dead ends | peak bar | states | "
         "seconds | result |\n"
         "|---|---|---|---|---|---|---|---|---|---|";
}

std::string LevelCheck::Row(const LevelReport& report) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", report.seconds);
  std::string result = "ok";
  if (!report.Passed()) {
    result = "FAIL:";
    for (const std::string& problem : report.problems) result += " " + problem + ";";
    result.pop_back();
  }
  return "| " + report.id + " | " + std::to_string(report.cars) + " | " +
         std::to_string(report.colours) + " | " + (report.par ? std::to_string(*report.par) : "-") +
         " | " + Percent(report.winningFirsts) + " | " + Percent(report.deadEnds) + " | " +
         (report.par ? std::to_string(report.peakBar) + "/" + std::to_string(report.slots) : "-") +
         " | " + std::to_string(report.states) + " | " + seconds + " | " + result + " |";
}

}  // namespace vorn::app
