#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"
#include "support/LaneBoards.h"

namespace {

using vorn::CarLayout;
using vorn::Facing;
using vorn::LevelLayout;
using vorn::MatchObjectType;
using vorn::rules::LevelRules;
using vorn::rules::Move;
using vorn::rules::PlayRules;
using vorn::rules::PlayState;
using vorn::rules::Solver;
using Status = Solver::Status;

// A board from a picture, top row first, two characters a cell: a colour letter (lower case
// while hidden) and a facing (^ v < >), "##" for a block, ".." for nothing. The picture is the
// lot, with a ring of road round it.
LevelLayout Picture(const std::vector<std::string>& rows, int slots) {
  LevelLayout level;
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.front().size()) / 2;
  level.gridSize = {width + 2, height + 2};
  level.lotMin = {1, 1};
  level.lotMax = {width, height};
  level.slots = slots;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const std::string cell = rows[static_cast<std::size_t>(r)].substr(2 * c, 2);
      const vorn::GridPos at{c + 1, height - r};
      if (cell == "##") level.blocks.push_back(at);
      if (cell == "##" || cell == "..") continue;
      CarLayout car;
      car.id = "c" + std::to_string(level.cars.size() + 1);
      car.cell = at;
      car.facing = cell[1] == '^'   ? Facing::Up
                   : cell[1] == 'v' ? Facing::Down
                   : cell[1] == '<' ? Facing::Left
                                    : Facing::Right;
      const char colour = static_cast<char>(std::toupper(cell[0]));
      car.color = colour == 'R'   ? MatchObjectType::Red
                  : colour == 'B' ? MatchObjectType::Blue
                  : colour == 'G' ? MatchObjectType::Green
                                  : MatchObjectType::Yellow;
      car.hidden = std::islower(static_cast<unsigned char>(cell[0])) != 0;
      level.cars.push_back(car);
    }
  }
  return level;
}

// Whether the moves, made one after the other from the start, win.
bool Wins(const PlayRules& rules, const std::vector<Move>& moves) {
  PlayState state = rules.Initial();
  for (const Move move : moves) {
    auto next = rules.Apply(state, move);
    if (!next) return false;
    state = std::move(*next);
  }
  return state.Won(rules.Board());
}

// The shortest winning line's length by breadth-first search over every state the rules reach,
// bumped positions and all: none when there is none, -1 when the board is too big to tell.
struct Exhaustive {
  std::optional<int> par;
  std::size_t states = 0;
};
Exhaustive Search(const PlayRules& rules, std::size_t cap = 2000000) {
  const auto& board = rules.Board();
  std::unordered_map<std::string, int> depth;
  std::deque<PlayState> queue{rules.Initial()};
  depth.emplace(queue.front().Key(board), 0);
  while (!queue.empty()) {
    const PlayState state = std::move(queue.front());
    queue.pop_front();
    const int d = depth.at(state.Key(board));
    if (state.Won(board)) return {d, depth.size()};
    if (state.failed) continue;
    for (const Move move : rules.Moves(state)) {
      auto next = rules.Apply(state, move);
      if (!next || !depth.emplace(next->Key(board), d + 1).second) continue;
      if (depth.size() > cap) return {-1, depth.size()};
      queue.push_back(std::move(*next));
    }
  }
  return {std::nullopt, depth.size()};
}
std::optional<int> Oracle(const PlayRules& rules) { return Search(rules).par; }

TEST(SolverTest, TinyBoardsHaveTheirKnownAnswers) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    int slots;
    std::optional<int> par;  // none: no winning line
  };
  const std::vector<Case> cases = {
      {"a block in front: the middle car leaves backwards", {"..##..", "R^R^R^", "......"}, 7, 3},
      {"walled in front and back", {"..##..", "Y^Y^Y^", "..##.."}, 7, std::nullopt},
      {"a red first leaves a red behind the blue blocker: with three slots that loses",
       {"B^B^B^", "R<R^R>", "..##.."},
       3,
       6},
      {"a bump frees the hidden red beside the blue blocker",
       {"R^..R^B^", "........", "##r>B^..", "....##Bv"},
       3,
       7},
      {"lanes where every colour ends up between two others",
       {"R>B>R>", "B<R<B<"},
       3,
       std::nullopt},
      {"one lane, the reds leave from both ends", {"R>B>B>B>R>R<"}, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelRules game(Picture(c.picture, c.slots));
    const Solver::Result result = Solver(game.Rules()).Solve();
    EXPECT_EQ(Oracle(game.Rules()), c.par) << "the case itself";
    if (!c.par) {
      EXPECT_EQ(result.status, Status::None);
      continue;
    }
    ASSERT_EQ(result.status, Status::Solved);
    EXPECT_EQ(static_cast<int>(result.moves.size()), *c.par)
        << Solver::Format(game.Board(), result.moves);
    EXPECT_TRUE(Wins(game.Rules(), result.moves)) << Solver::Format(game.Board(), result.moves);
  }
}

TEST(SolverTest, AgreesWithAnExhaustiveSearchOnRandomSmallBoards) {
  // Lanes (every lane free), lanes with blocks, and boards of both axes with blocks and hidden
  // cars, where only some lanes are free or none.
  const std::vector<vorn::testing::LaneBoardShape> shapes = {
      {.lot = 4, .cars = 12},
      {.lot = 5, .cars = 12, .blocks = 3},
      {.lot = 4, .cars = 9, .mixed = true, .blocks = 2},
      {.lot = 4, .cars = 9, .mixed = true, .blocks = 3, .hidden = 2},
      {.lot = 4, .cars = 9, .blocks = 2, .hidden = 2},
  };
  int solved = 0, none = 0, tooBig = 0;
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("shape " + std::to_string(s) + ", seed " + std::to_string(seed));
      const LevelRules game(vorn::testing::LaneBoard(seed, shapes[s]));
      const std::optional<int> par = Search(game.Rules(), 20000).par;
      if (par == -1) {
        ++tooBig;
        continue;
      }
      const Solver::Result result = Solver(game.Rules()).Solve();
      if (!par) {
        EXPECT_EQ(result.status, Status::None);
        ++none;
        continue;
      }
      ASSERT_EQ(result.status, Status::Solved);
      EXPECT_EQ(static_cast<int>(result.moves.size()), *par);
      EXPECT_TRUE(Wins(game.Rules(), result.moves)) << Solver::Format(game.Board(), result.moves);
      ++solved;
    }
  }
  EXPECT_GT(solved, 20);
  EXPECT_GT(none, 10);
  EXPECT_LT(tooBig, 10) << "boards the exhaustive search could not tell";
}

TEST(SolverTest, BumpsInLanesCostNoStates) {
  // Two lanes of three cars that cannot be won: every bumped position of every car is a state
  // of the exhaustive search, none of the solver's.
  const LevelRules game(Picture({"R>..B>....R>", "B<....R<..B<"}, 3));
  const Solver::Result result = Solver(game.Rules()).Solve();
  EXPECT_EQ(result.status, Status::None);
  const Exhaustive all = Search(game.Rules());
  EXPECT_FALSE(all.par);
  EXPECT_LT(result.states * 10, all.states);
}

TEST(SolverTest, HardLaneBoardsAreAnswered) {
  // Boards of the 12x12 kind where a search in one fixed order met millions of states without
  // an answer, and a 7x7 lot of 36 cars that cannot be won.
  struct Case {
    std::uint32_t seed;
    vorn::testing::LaneBoardShape shape;
    Status status;
  };
  const std::vector<Case> cases = {
      {60, {}, Status::Solved},
      {114, {}, Status::Solved},
      {200, {}, Status::Solved},
      {72, {.lot = 7, .cars = 36}, Status::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const LevelRules game(vorn::testing::LaneBoard(c.seed, c.shape));
    const Solver::Result result = Solver(game.Rules()).Solve();
    ASSERT_EQ(result.status, c.status);
    if (c.status != Status::Solved) continue;
    EXPECT_EQ(static_cast<int>(result.moves.size()), c.shape.cars) << "every drag leaves";
    EXPECT_TRUE(Wins(game.Rules(), result.moves)) << Solver::Format(game.Board(), result.moves);
  }
}

TEST(SolverTest, LimitsAnswerBudget) {
  const LevelRules lanes(vorn::testing::LaneBoard(10));
  const LevelRules unwinnable(vorn::testing::LaneBoard(72, {.lot = 7, .cars = 36}));
  const LevelRules mixed(Picture({"B^B^B^", "R<R^R>", "..##.."}, 3));
  // 2,688 cars on a 64x64 lot: each state's key is larger than the budget allows a state.
  const LevelRules crowded(vorn::testing::LaneBoard(7, {.lot = 62, .cars = 2688}));
  struct Case {
    const char* what;
    const LevelRules& game;
    vorn::rules::SolverLimits limits;
    std::size_t statesBelow;
  };
  const std::vector<Case> cases = {
      {"three states", lanes, {.states = 3}, 4},
      {"three states on a board with lanes of both axes", mixed, {.states = 3}, 4},
      {"no time at all", unwinnable, {.states = 1000000, .seconds = 1e-9}, 1000},
      {"memory before states", crowded, {.states = 4000}, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Solver::Result result = Solver(c.game.Rules(), c.limits).Solve();
    EXPECT_EQ(result.status, Status::Budget);
    EXPECT_LT(result.states, c.statesBelow);
    EXPECT_TRUE(result.moves.empty());
  }
}

TEST(SolverTest, ALongPipeQueueIsAPlaceInTheQueue) {
  // A pipe above an empty column pushes out 90,000 reds one by one; each leaves downwards.
  const auto level = [](int queue) {
    LevelLayout board = Picture({"......", "......", "......"}, 3);
    board.pipes.push_back(
        {"p1",
         {2, 3},
         Facing::Down,
         std::vector<MatchObjectType>(static_cast<std::size_t>(queue), MatchObjectType::Red)});
    return board;
  };
  const LevelRules shortQueue(level(3)), longQueue(level(90000));
  EXPECT_EQ(longQueue.Rules().Initial().Key(longQueue.Board()).size(),
            shortQueue.Rules().Initial().Key(shortQueue.Board()).size());
  const Solver::Result result = Solver(longQueue.Rules()).Solve();
  ASSERT_EQ(result.status, Status::Solved);
  EXPECT_EQ(result.moves.size(), 90000u);
  EXPECT_EQ(Solver::Format(longQueue.Board(), {result.moves.back()}), "p1.90000+");
}

}  // namespace
