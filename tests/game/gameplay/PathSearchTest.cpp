/*
 * Tests the path search that leads from a start cell to row 0, with and without a limit on turns.
 * Small boards drawn as strings fix the expected route, including which of two equal routes wins,
 * and random boards are compared with a separate exhaustive search in the oracle namespace. Paths
 * are compared through Show, so a mismatch prints the cells of both routes. The random test also
 * changes a grid after searching it, because the grid carries search results over from one call to
 * the next.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DepthFirstOracle.h"
#include "game/rules/PathSearch.h"

using vorn::GridPath;
using vorn::GridPos;
using vorn::PathSearch;
using vorn::RoadGrid;

namespace {

// Rows from the top (highest y) down to row 0; '#' is not walkable, 'S' is the start.
struct Board {
  RoadGrid grid;
  // Lies outside the grid, so a negative x means that no 'S' was found.
  GridPos start{-1, -1};
};

// Takes the width from the first row, so the list must not be empty and its rows should be equally
// long. The row index is flipped: in a three-row board the first string is y = 2 and the last is y
// = 0, the row a path has to reach.
Board Parse(const std::vector<std::string>& rows) {
  Board b{RoadGrid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()))};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int y = static_cast<int>(rows.size() - 1 - r);
    for (std::size_t x = 0; x < rows[r].size(); ++x) {
      const GridPos p{static_cast<int>(x), y};
      if (rows[r][x] == '#') b.grid.SetWalkable(p, false);
      if (rows[r][x] == 'S') b.start = p;
    }
  }
  return b;
}

// A step goes straight on when the middle cell is the average of its neighbours. For (1,2), (1,1),
// (1,0) twice the middle is (2,2), the sum of the outer two; for (0,2), (1,2), (1,1) it is (2,4)
// against (1,3), a turn. Paths of fewer than three cells have none.
int Turns(const GridPath& path) {
  int turns = 0;
  for (std::size_t i = 2; i < path.size(); ++i)
    if (2 * path[i - 1] != path[i - 2] + path[i]) ++turns;
  return turns;
}

// No path gives "null", which differs from the empty text of a path without cells.
std::string Show(const std::optional<GridPath>& path) {
  if (!path) return "null";
  std::string out;
  for (const GridPos p : *path) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return out;
}

}  // namespace

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  int maxTurns;
  // Without a value the case expects that no path exists.
  std::optional<GridPath> expected;
};

TEST(PathSearch, GameRuleCases) {
  const std::vector<PathCase> cases = {
      {"start in row 0 is a path of its own", {"...", "S.."}, 5, GridPath{{0, 0}}},
      {"straight column down, no turns",
       {".S.", "...", "..."},
       5,
       GridPath{{1, 2}, {1, 1}, {1, 0}}},
      {"equal routes left and right: left wins",
       {".S.", ".#.", ".#."},
       5,
       GridPath{{1, 2}, {0, 2}, {0, 1}, {0, 0}}},
      {"blocked only route: none", {"#S#", "###", "..."}, 5, std::nullopt},
      {"the unwalkable start still counts",
       {".#.", "...", "..."},
       5,
       GridPath{{1, 2}, {1, 1}, {1, 0}}},
      {"no turn allowed: only straight", {"S..", "#..", "..."}, 0, std::nullopt},
      {"one turn allowed", {"S..", "#..", "..."}, 1, GridPath{{0, 2}, {1, 2}, {1, 1}, {1, 0}}},
  };
  for (const PathCase& c : cases) {
    Board b = Parse(c.rows);
    // Needed by the one case whose top row is ".#.": its start is the '#' itself, at (1,2) on a
    // three-row board.
    if (b.start.x < 0) b.start = {1, 2};  // a start marked '#' in the row strings
    const auto got = PathSearch::ShortestWithTurnLimit(b.grid, b.start, c.maxTurns);
    EXPECT_EQ(Show(got), Show(c.expected)) << c.name;
    // The hand-written answer is checked against the oracle too, so a wrong expectation here
    // cannot pass for a game rule.
    EXPECT_EQ(Show(got), Show(oracle::Shortest(b.grid, b.start, c.maxTurns))) << c.name;
  }
}

// The shortest route (10 cells) needs 6 turns; the limit of 5 picks the 11-cell route with 2.
TEST(PathSearch, TheTurnLimitBeatsLength) {
  const Board b = Parse({
      "S.#..#.",
      ".#...##",
      "......#",
      "#.##.##",
      "#..#...",
      ".#....#",
      "###..##",
  });
  // The route without a limit goes from (0,6) to (3,0) in 9 steps, zigzagging through (1,4) and
  // (2,2). The limited one goes down to (0,4), right to (4,4) and down to (4,0): 11 cells, 2
  // turns.
  const auto free = PathSearch::Shortest(b.grid, b.start);
  ASSERT_TRUE(free);
  EXPECT_EQ(free->size(), 10u);
  EXPECT_EQ(Turns(*free), 6);
  const auto limited = PathSearch::ShortestWithTurnLimit(b.grid, b.start, 5);
  EXPECT_EQ(Show(limited), Show(oracle::Shortest(b.grid, b.start, 5)));
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->size(), 11u);
  EXPECT_EQ(Turns(*limited), 2);
  EXPECT_FALSE(PathSearch::ShortestWithTurnLimit(b.grid, b.start, 1));
  EXPECT_FALSE(PathSearch::AnyWithTurnLimit(b.grid, b.start, 1));
  EXPECT_TRUE(PathSearch::AnyWithTurnLimit(b.grid, b.start, 2));
}

TEST(PathSearch, OutsideTheGridIsNoPath) {
  // Valid coordinates are 0 to 3, so (4, 1) is just one column too far.
  const RoadGrid grid(4, 4);
  EXPECT_FALSE(PathSearch::ShortestWithTurnLimit(grid, {4, 1}, 5));
  EXPECT_FALSE(PathSearch::Shortest(grid, {-1, 0}));
  EXPECT_FALSE(PathSearch::AnyWithTurnLimit(grid, {0, 9}, 5));
}

// Thousands of random boards against the exhaustive search: same path, same existence answer,
// same unlimited shortest path.
TEST(PathSearch, AgreesWithTheExhaustiveSearchOnRandomBoards) {
  // A fixed seed gives the same boards on each run, so the round number in a failure message is
  // enough to find the board again.
  std::mt19937 rng(20261222);
  int compared = 0, withPath = 0;
  for (int round = 0; round < 4000; ++round) {
    const int w = 2 + static_cast<int>(rng() % 5), h = 2 + static_cast<int>(rng() % 5);
    RoadGrid grid(w, h);
    // The share of closed cells varies from 0.15 to just under 0.5 per board, which mixes open
    // boards with ones that have no way out.
    const double blocked = 0.15 + 0.35 * static_cast<double>(rng() % 100) / 100.0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (static_cast<double>(rng() % 1000) / 1000.0 < blocked) grid.SetWalkable({x, y}, false);
    // The start may itself be closed, or already lie in row 0. Braces evaluate the two draws from
    // left to right, which keeps the random sequence fixed.
    const GridPos start{static_cast<int>(rng() % static_cast<unsigned>(w)),
                        static_cast<int>(rng() % static_cast<unsigned>(h))};
    const int maxTurns = static_cast<int>(rng() % 7);
    const auto ours = PathSearch::ShortestWithTurnLimit(grid, start, maxTurns);
    ASSERT_EQ(Show(ours), Show(oracle::Shortest(grid, start, maxTurns)))
        << "round " << round << " w " << w << " h " << h << " turns " << maxTurns;
    ASSERT_EQ(PathSearch::AnyWithTurnLimit(grid, start, maxTurns),
              oracle::Any(grid, start, maxTurns))
        << "round " << round;
    // The oracle takes -1 where the search has no turn limit.
    ASSERT_EQ(Show(PathSearch::Shortest(grid, start)), Show(oracle::Shortest(grid, start, -1)))
        << "round " << round;
    // The grid keeps what it learnt between searches: a change of walkability or of the turn
    // limit must not be answered from an old table.
    const GridPos flipped{static_cast<int>(rng() % static_cast<unsigned>(w)),
                          static_cast<int>(rng() % static_cast<unsigned>(h))};
    grid.SetWalkable(flipped, !grid.IsWalkable(flipped));
    // Adding 3 modulo 7 always yields another limit, for example 5 becomes 1, so both the board
    // and the limit differ from the first search.
    const int otherTurns = (maxTurns + 3) % 7;
    ASSERT_EQ(Show(PathSearch::ShortestWithTurnLimit(grid, start, otherTurns)),
              Show(oracle::Shortest(grid, start, otherTurns)))
        << "round " << round << " after a change";
    ++compared;
    withPath += ours ? 1 : 0;
  }
  EXPECT_EQ(compared, 4000);
  // Two searches that both find nothing also agree, so without this floor the comparison could
  // pass while testing hardly any routes.
  EXPECT_GT(withPath, 1000) << "the boards should often have a way out";
}
