// The level solver: the slowest shipped level's shortest-line search (data/levels), a 12x12 lot
// of 69 cars in lanes with a three-slot bar (bench/data), and a level whose pipe queues 90,000
// cars. Seconds and states from the search's own clock and count, megabytes from its own
// accounting of what it holds (keys, states, table, open list). Targets: every shipped level
// and the lanes board under 2 s, the lanes board under 200 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"
#include "support/Compare.h"

namespace {

std::vector<vorn::LevelLayout> LoadShippedLevels() {
  std::vector<vorn::LevelLayout> levels;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_BENCH_DATA_DIR "/levels"))
    if (entry.path().extension() == ".json")
      if (auto layout = vorn::LevelLayoutReader::ReadFile(entry.path()))
        levels.push_back(std::move(*layout.value));
  return levels;
}

void BM_SolveShippedWorst(benchmark::State& state) {
  const std::vector<vorn::LevelLayout> levels = LoadShippedLevels();
  double worstSeconds = 0;
  std::size_t worstStates = 0;
  for (auto _ : state) {
    worstSeconds = 0;
    worstStates = 0;
    for (const vorn::LevelLayout& level : levels) {
      const vorn::rules::LevelRules game(level);
      const auto result = vorn::rules::Solver(game.Rules()).Solve();
      benchmark::DoNotOptimize(result.moves.data());
      worstSeconds = std::max(worstSeconds, result.seconds);
      worstStates = std::max(worstStates, result.states);
    }
  }
  state.counters["worst_s"] = worstSeconds;
  state.counters["worst_states"] = static_cast<double>(worstStates);
  state.counters["levels"] = static_cast<double>(levels.size());
}

// One search with the default limits, which must answer (a line or none, not budget).
void Solve(benchmark::State& state, const vorn::LevelLayout& level) {
  const vorn::rules::LevelRules game(level);
  vorn::rules::Solver::Result result;
  for (auto _ : state) {
    result = vorn::rules::Solver(game.Rules()).Solve();
    benchmark::DoNotOptimize(result.moves.data());
  }
  if (result.status == vorn::rules::Solver::Status::Budget) {
    state.SkipWithError("the search ran out of its budget");
    return;
  }
  state.counters["s"] = result.seconds;
  state.counters["mb"] = static_cast<double>(result.bytes) / (1024.0 * 1024.0);
  state.counters["states"] = static_cast<double>(result.states);
}

void BM_SolveLanes(benchmark::State& state) {
  const auto level = vorn::LevelLayoutReader::ReadFile(VORN_BENCH_DIR "/data/lanes-12x12-69.json");
  if (!level) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  Solve(state, *level.value);
}

void BM_SolveLongQueue(benchmark::State& state) {
  // A pipe at the top of an empty 3x3 lot pushes out 90,000 reds, each leaving downwards.
  vorn::LevelLayout level;
  level.gridSize = {5, 5};
  level.lotMin = {1, 1};
  level.lotMax = {3, 3};
  level.slots = 3;
  level.pipes.push_back({"p1",
                         {2, 3},
                         vorn::Facing::Down,
                         std::vector<vorn::MatchObjectType>(90000, vorn::MatchObjectType::Red)});
  Solve(state, level);
}

}  // namespace

BENCHMARK(BM_SolveShippedWorst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLongQueue)->Unit(benchmark::kMillisecond);

VORN_MEASURE_COUNTER("solve-shipped-worst", "BM_SolveShippedWorst", "worst_s", "s");
VORN_MEASURE_COUNTER("solve-shipped-worst-states", "BM_SolveShippedWorst", "worst_states",
                     "states");
VORN_MEASURE_COUNTER("solve-lanes-12x12-69-seconds", "BM_SolveLanes", "s", "s");
VORN_MEASURE_COUNTER("solve-lanes-12x12-69-mb", "BM_SolveLanes", "mb", "MB");
VORN_MEASURE_COUNTER("solve-queue-90000-seconds", "BM_SolveLongQueue", "s", "s");
VORN_MEASURE_COUNTER("solve-queue-90000-mb", "BM_SolveLongQueue", "mb", "MB");
