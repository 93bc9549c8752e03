#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelCheck.h"
#include "LevelSolver.h"
#include "SolveCommand.h"
#include "game/gameplay/LevelLayoutReader.h"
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
    std::optional<double> firsts;  // share of winning first moves
  };
  const std::vector<Case> cases = {
      // Blocked in front: only the drag towards the back leaves.
      {"backwards-exit.json", 3, "c1-", 1.0},
      // Taking the blue blocker out fills the three-slot bar; bumped aside, it shows the red.
      {"bump-frees-hidden.json", 7, "a+", std::nullopt},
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
      EXPECT_EQ(report.winningFirsts, c.firsts);
    }
  }
  // The bump is needed: seven drags for six cars.
  const auto bump = vorn::app::LevelCheck::Run(SOLVER_LEVELS + "bump-frees-hidden.json");
  EXPECT_EQ(bump.cars, 6);
  EXPECT_EQ(bump.peakBar, 3) << "the third red arrives on two";
}

TEST_F(SolverTest, ABumpStopsACarShortOfItsCellAsTheGameDoes) {
  // The blue blocker bumps into the red above it and stops a twelfth of a cell short; the hidden
  // red beside its old cell then sees that cell free.
  const auto level = vorn::LevelLayoutReader::ReadFile(SOLVER_LEVELS + "bump-frees-hidden.json");
  ASSERT_TRUE(level) << level.error;
  std::string error;
  const auto board = vorn::app::SolverBoard::From(*level.value, error);
  ASSERT_TRUE(board) << error;
  const vorn::app::SolverRules rules(*board);
  const vorn::app::SolverState start = rules.Initial();
  ASSERT_EQ(board->Cars()[1].id, "a");
  const auto bumped = rules.Apply(start, {1, true});
  ASSERT_TRUE(bumped);
  EXPECT_EQ(bumped->at[1], 3 * 120 + 60 - 10) << "one frame short of cell 3";
  EXPECT_EQ(bumped->hidden[0], 0) << "the hidden red shows its colour";
  EXPECT_FALSE(rules.Apply(start, {1, false})) << "a block right behind: nothing changes";
}

TEST_F(SolverTest, ASearchThatRunsOutOfBudgetSaysSo) {
  const auto level = vorn::LevelLayoutReader::ReadFile(SOLVER_LEVELS + "wrong-first-move.json");
  ASSERT_TRUE(level);
  std::string error;
  const auto board = vorn::app::SolverBoard::From(*level.value, error);
  ASSERT_TRUE(board);
  const vorn::app::SolverRules rules(*board);
  const auto result = vorn::app::LevelSolver(rules, 3).Solve();
  EXPECT_EQ(result.status, vorn::app::LevelSolver::Status::Budget);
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
