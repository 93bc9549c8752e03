// The road search against the exhaustive depth-first search it replaces, on the two boards the
// game's levels look like: a two-cell-wide ring road around an 8 x 10 lot, and an open 12 x 12
// road area.
#include <benchmark/benchmark.h>

#include "game/rules/PathSearch.h"
#include "support/Compare.h"
#include "tests/game/gameplay/DepthFirstOracle.h"

namespace {

constexpr int MAX_TURNS = 5;

vorn::RoadGrid Ring() {
  vorn::RoadGrid grid(12, 14);
  for (int y = 2; y < 12; ++y)
    for (int x = 2; x < 10; ++x) grid.SetWalkable({x, y}, false);
  return grid;
}

// A car leaving the lot at the top edge, the far side from the exit.
const vorn::GridPos RING_START{6, 12};
const vorn::GridPos OPEN_START{6, 11};

void BM_PathRingOurs(benchmark::State& state) {
  const vorn::RoadGrid grid = Ring();
  for (auto _ : state)
    benchmark::DoNotOptimize(vorn::PathSearch::ShortestWithTurnLimit(grid, RING_START, MAX_TURNS));
}
// The first search on a grid also builds its table of distances to the exit row.
void BM_PathRingFirstSearch(benchmark::State& state) {
  vorn::RoadGrid grid = Ring();
  for (auto _ : state) {
    grid.SetWalkable({0, 13}, true);  // any change of walkability drops the table
    benchmark::DoNotOptimize(vorn::PathSearch::ShortestWithTurnLimit(grid, RING_START, MAX_TURNS));
  }
}
void BM_PathRingDepthFirst(benchmark::State& state) {
  const vorn::RoadGrid grid = Ring();
  for (auto _ : state) benchmark::DoNotOptimize(oracle::Shortest(grid, RING_START, MAX_TURNS));
}
void BM_PathOpenOurs(benchmark::State& state) {
  const vorn::RoadGrid grid(12, 12);
  for (auto _ : state)
    benchmark::DoNotOptimize(vorn::PathSearch::ShortestWithTurnLimit(grid, OPEN_START, MAX_TURNS));
}
void BM_PathOpenDepthFirst(benchmark::State& state) {
  const vorn::RoadGrid grid(12, 12);
  for (auto _ : state) benchmark::DoNotOptimize(oracle::Shortest(grid, OPEN_START, MAX_TURNS));
}

}  // namespace

BENCHMARK(BM_PathRingOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathRingFirstSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathRingDepthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathOpenOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathOpenDepthFirst)->Unit(benchmark::kMicrosecond);

VORN_COMPARE("path-ring", "BM_PathRingOurs", "BM_PathRingDepthFirst");
VORN_MEASURE("path-ring-first-search", "BM_PathRingFirstSearch");
VORN_COMPARE("path-open", "BM_PathOpenOurs", "BM_PathOpenDepthFirst");
