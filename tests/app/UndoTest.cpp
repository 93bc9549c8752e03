// Undo through the whole game, as the undo button does: after any car that left without
// completing a triple, undo and the same drag again still win the level; after a triple it is
// refused. The lines are the solver's, on levels with hidden colours, long cars and a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimMoves.h"
#include "SimPlay.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"
#include "support/GameTest.h"

namespace {

const std::filesystem::path LEVELS = std::filesystem::absolute(
    std::filesystem::path(VORN_TEST_SOURCE_DIR) / ".." / "data" / "levels");

class UndoTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(UndoTest, UndoThenTheSameDragAgainWinsAfterEveryCarThatLeftWithoutATriple) {
  const std::filesystem::path file = LEVELS / GetParam();
  const auto level = vorn::LevelLayoutReader::ReadFile(file);
  ASSERT_TRUE(level) << level.error;
  const vorn::rules::LevelRules game(*level.value);
  const vorn::rules::PlayRules& rules = game.Rules();
  const auto solved = vorn::rules::Solver(rules).Solve();
  ASSERT_EQ(solved.status, vorn::rules::Solver::Status::Solved);

  vorn::rules::PlayState state = rules.Initial();
  for (std::size_t k = 0; k < solved.moves.size(); ++k) {
    const auto outcome = rules.Drag(state, solved.moves[k]);
    state = outcome->next;
    if (outcome->kind != vorn::rules::Outcome::Kind::Leave) continue;
    SCOPED_TRACE("undo after drag " + std::to_string(k + 1));
    std::vector<vorn::rules::Move> line(solved.moves.begin(), solved.moves.begin() + k + 1);
    std::string text = vorn::rules::Solver::Format(game.Board(), line) + ",undo,";
    text += vorn::rules::Solver::Format(
        game.Board(), {solved.moves.begin() + static_cast<std::ptrdiff_t>(k), solved.moves.end()});
    std::string error;
    auto moves = vorn::app::ParseSimMoves(text, *level.value, error);
    ASSERT_TRUE(moves) << error;
    std::FILE* events = std::tmpfile();
    ASSERT_NE(events, nullptr);
    const auto result =
        vorn::app::PlayLevelFile(file, *level.value, std::move(*moves), std::nullopt, events);
    std::rewind(events);
    nlohmann::json undo = nlohmann::json::object();
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, events) != nullptr) {
      const auto event = nlohmann::json::parse(buffer);
      if (event.value("event", "") == "undo") undo = event;
    }
    std::fclose(events);
    if (outcome->bar.Merges()) {
      // The last triple wins the level before an undo could come.
      if (k + 1 < solved.moves.size()) {
        EXPECT_TRUE(undo.value("refused", false)) << "a triple is not split";
      }
      continue;
    }
    EXPECT_EQ(undo.value("car", ""),
              game.Board().Cars()[static_cast<std::size_t>(solved.moves[k].car)].id);
    EXPECT_EQ(result, vorn::app::SimRunner::Result::Won);
  }
}

#ifdef VORN_SANITIZED
// The sanitizers look for memory faults: the pipe's level shows every kind of undo.
INSTANTIATE_TEST_SUITE_P(Levels, UndoTest, testing::Values("level-007.json"));
#else
INSTANTIATE_TEST_SUITE_P(Levels, UndoTest,
                         testing::Values("level-004.json", "level-005.json", "level-007.json"));
#endif

}  // namespace
