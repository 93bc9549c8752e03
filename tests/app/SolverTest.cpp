#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "LevelStaticChecks.h"
#include "SimMoves.h"
#include "SimPlay.h"
#include "SolveCommand.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"
#include "support/GameTest.h"

namespace {

const std::string SOLVER_LEVELS = std::string(VORN_TEST_SOURCE_DIR) + "/app/levels/solver/";

// Each check replays the solver's line in the whole game, which must win with it.
class SolverTest : public GameTest {};

TEST_F(SolverTest, TinyLevelsHaveTheirKnownAnswersAndTheGameAgrees) {
  struct Case {
    std::string file;
    std::optional<int> par;        // none: no winning line
    std::string inLine;            // a move the line must hold
    std::optional<double> firsts;  // share of first take-outs after which a win remains
  };
  const std::vector<Case> cases = {
      // Blocked in front: only the drag towards the back leaves.
      {"backwards-exit.json", 3, "c1-", 1.0},
      // Taking the blue blocker out fills the three-slot bar; bumped aside, it shows the red.
      {"bump-frees-hidden.json", 7, "a+", 0.25},
      // The road below the exits is closed: the cars go round the whole board.
      {"road-detour.json", 3, "c1+", 1.0},
      // A red first leaves a red behind the blue blocker: with three slots that loses.
      {"wrong-first-move.json", 6, "b1+", 0.6},
      // Walled in front and back.
      {"boxed-in.json", std::nullopt, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const vorn::app::LevelReport report = vorn::app::LevelCheck::Run(SOLVER_LEVELS + c.file);
    EXPECT_EQ(report.par, c.par);
    if (!c.par) {
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_EQ(report.problems[0], "no winning line exists");
      continue;
    }
    EXPECT_TRUE(report.Passed()) << report.problems.front();
    EXPECT_NE(("," + report.moves + ",").find("," + c.inLine + ","), std::string::npos)
        << report.moves;
    if (c.firsts) {
      EXPECT_EQ(report.figures.SafeTakeOutShare(), c.firsts);
    }
  }
  // The bump is needed: seven drags for six cars.
  const auto bump = vorn::app::LevelCheck::Run(SOLVER_LEVELS + "bump-frees-hidden.json");
  EXPECT_EQ(bump.cars, 6);
  EXPECT_EQ(bump.peakBar, 3) << "the third red arrives on two";
  EXPECT_EQ(bump.figures.firstBumps, 5) << "bumps are counted apart from take-outs";
  EXPECT_EQ(bump.figures.safeBumps, 3);
}

TEST_F(SolverTest, ABumpStopsACarShortOfItsCellAsTheGameDoes) {
  // The blue blocker bumps into the red above it and stops a twelfth of a cell short; the hidden
  // red beside its old cell then sees that cell free.
  const auto level = vorn::LevelLayoutReader::ReadFile(SOLVER_LEVELS + "bump-frees-hidden.json");
  ASSERT_TRUE(level) << level.error;
  const vorn::rules::LevelRules game(*level.value);
  const vorn::rules::PlayRules& rules = game.Rules();
  const vorn::rules::PlayState start = rules.Initial();
  ASSERT_EQ(game.Board().Cars()[1].id, "a");
  const auto bumped = rules.Apply(start, {1, true});
  ASSERT_TRUE(bumped);
  EXPECT_EQ(bumped->at[1], 3 * 120 + 60 - 10) << "one step short of cell 3";
  EXPECT_EQ(bumped->hidden[0], 0) << "the hidden red shows its colour";
  EXPECT_FALSE(rules.Apply(start, {1, false})) << "a block right behind: nothing changes";
}

TEST_F(SolverTest, ASearchThatRunsOutOfBudgetSaysSo) {
  const auto level = vorn::LevelLayoutReader::ReadFile(SOLVER_LEVELS + "wrong-first-move.json");
  ASSERT_TRUE(level);
  const vorn::rules::LevelRules game(*level.value);
  const auto result = vorn::rules::Solver(game.Rules(), {3}).Solve();
  EXPECT_EQ(result.status, vorn::rules::Solver::Status::Budget);
  EXPECT_EQ(result.states, 3u);
}

TEST_F(SolverTest, SolveAndCheckReportOnTheirFirstLinesAndExitCodes) {
  struct Case {
    std::vector<std::string> args;
    bool check;
    int code;
    std::string firstLine;  // of stdout, or a part of stderr for bad input
  };
  const std::vector<Case> cases = {
      {{SOLVER_LEVELS + "backwards-exit.json"}, false, 0, "c1-,c2+,c3+"},
      {{SOLVER_LEVELS + "boxed-in.json"}, false, 1, "none"},
      {{SOLVER_LEVELS + "wrong-first-move.json", "--budget", "3"}, false, 1, "budget"},
      {{SOLVER_LEVELS + "missing.json"}, false, 2, "missing.json"},
      {{SOLVER_LEVELS + "backwards-exit.json", "--budget", "x"}, false, 2, "--budget"},
      {{SOLVER_LEVELS + "backwards-exit.json", SOLVER_LEVELS + "boxed-in.json"},
       true,
       1,
       "| level |"},
      {{SOLVER_LEVELS + "backwards-exit.json"}, true, 0, "| level |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code =
        c.check ? vorn::app::RunCheckCommand(views) : vorn::app::RunSolveCommand(views);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << err;
    if (code == 2) {
      EXPECT_NE(err.find(c.firstLine), std::string::npos) << err;
      EXPECT_TRUE(out.empty());
      continue;
    }
    EXPECT_EQ(out.substr(0, out.find('\n')).substr(0, c.firstLine.size()), c.firstLine);
    if (c.check) {
      EXPECT_EQ(out.find("FAIL") != std::string::npos, c.code != 0) << out;
    } else {
      EXPECT_NE(out.find("states explored in"), std::string::npos) << out;
    }
  }
}

}  // namespace

namespace {

std::vector<std::string> StaticProblems(const std::string& extra) {
  const std::string text =
      R"({"id": "s", "grid": {"size": [6, 6]}, "lot": [1, 1, 4, 4], )" + extra + "}";
  const auto level = vorn::LevelLayoutReader::ReadText(text, "s.json");
  EXPECT_TRUE(level) << level.error;
  if (!level) return {"unreadable"};
  auto problems = vorn::app::LevelStaticChecks::RoadExits(*level.value);
  for (const std::string& p : vorn::app::LevelStaticChecks::PipeMouths(*level.value))
    problems.push_back(p);
  return problems;
}

}  // namespace

TEST_F(SolverTest, StaticChecksFindRoadPocketsAndPipeMouthsThatCannotBeFreed) {
  struct Case {
    std::string extra;
    std::string problem;  // empty: none
  };
  const std::string car = R"({"id": "c1", "cell": [1, 2], "facing": "left", "color": "Red"},
                             {"id": "c2", "cell": [3, 2], "facing": "down", "color": "Red"},
                             {"id": "c3", "cell": [4, 2], "facing": "down", "color": "Red"})";
  const std::vector<Case> cases = {
      {R"("cars": [)" + car + "]", ""},
      // The road left of the lot is cut above and below row 2: a pocket with no way out.
      {R"("blockedRoad": [[0, 1], [0, 3]], "cars": [)" + car + "]",
       "road cell [0, 2] (reached by car c1) has no path to the exit row within 5 turns"},
      {R"("pipes": [{"id": "p1", "cell": [2, 4], "facing": "down", "queue": []},
                    {"id": "p2", "cell": [1, 3], "facing": "right", "queue": []}])",
       "pipe p2's mouth [2, 3] is pipe p1's mouth too"},
      {R"("blocks": [{"cell": [2, 3]}],
          "pipes": [{"id": "p1", "cell": [2, 4], "facing": "down", "queue": []}])",
       "pipe p1's mouth [2, 3] is walled by a block or a pipe"},
      {R"("cars": [{"id": "c1", "cell": [2, 2], "facing": "up", "color": "Red", "hidden": true}],
          "pipes": [{"id": "p1", "cell": [2, 4], "facing": "down", "queue": ["Red", "Red"]}])",
       "pipe p1's mouth [2, 3] is where hidden car c1 looks for a free cell"},
      {R"("cars": [{"id": "c1", "cell": [2, 3], "facing": "right", "color": "Red"}],
          "blocks": [{"cell": [1, 3]}, {"cell": [3, 3]}],
          "pipes": [{"id": "p1", "cell": [2, 4], "facing": "down", "queue": ["Red", "Red"]}])",
       "pipe p1's mouth [2, 3] is held by car c1, walled in at both ends"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = StaticProblems(c.extra);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
          << c.problem << "\ngot: " << (problems.empty() ? "nothing" : problems.front());
    }
  }
}

TEST_F(SolverTest, TheSolversLineWinsInTheGameEvenWhenAShortTripOvertakesALongOne) {
  // Two reds rest in a three-slot bar; the third red has the long way round, the yellow dragged
  // after it drives straight onto the exit row and reaches the bar first. The bar judges them in
  // the order they left: the reds are a triple before the yellow needs room.
  const std::filesystem::path file = std::filesystem::absolute(SOLVER_LEVELS + "overtaking.json");
  const auto level = vorn::LevelLayoutReader::ReadFile(file);
  ASSERT_TRUE(level) << level.error;
  const vorn::rules::LevelRules game(*level.value);
  const auto solved = vorn::rules::Solver(game.Rules()).Solve();
  ASSERT_EQ(solved.status, vorn::rules::Solver::Status::Solved);
  EXPECT_EQ(solved.moves.size(), 6u);
  const std::string line = "r1+,r2+,r3+,y1+,y2+,y3+";

  std::string error;
  for (const std::optional<float> gap :
       {std::optional<float>(), std::optional(0.3f), std::optional(1.0f)}) {
    SCOPED_TRACE(gap ? *gap : 0);
    auto moves = vorn::app::ParseSimMoves(line, *level.value, error);
    ASSERT_TRUE(moves) << error;
    std::FILE* events = std::tmpfile();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(vorn::app::PlayLevelFile(file, *level.value, std::move(*moves), gap, events),
              vorn::app::SimRunner::Result::Won);
    // Which car reached the end of the road first.
    std::rewind(events);
    std::vector<std::string> takeOuts;
    char text[512];
    while (std::fgets(text, sizeof text, events) != nullptr) {
      const auto event = nlohmann::json::parse(text);
      if (event.value("event", "") == "takeout") takeOuts.push_back(event["car"]);
    }
    std::fclose(events);
    const auto position = [&](const char* car) {
      return std::find(takeOuts.begin(), takeOuts.end(), car) - takeOuts.begin();
    };
    if (gap && *gap < 0.5f) {
      EXPECT_LT(position("y1"), position("r3")) << "the yellow overtakes the red";
    }
  }
}

TEST_F(SolverTest, CheckRowsEchoTheLevelFileOnlyAsPrintableText) {
  vorn::app::LevelReport report;
  report.id = "evil\x1b[2J";
  report.problems.push_back("car \x07 in the way");
  const std::string row = vorn::app::LevelCheck::Row(report);
  EXPECT_EQ(row.find('\x1b'), std::string::npos) << row;
  EXPECT_EQ(row.find('\x07'), std::string::npos) << row;
  EXPECT_NE(row.find("evil\\x1b[2J"), std::string::npos) << row;
}
