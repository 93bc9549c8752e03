// The level solver on the levels the game ships (data/levels): the slowest level's shortest-line
// search, in seconds and in states explored. Target: every shipped level under 2 s.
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

}  // namespace

BENCHMARK(BM_SolveShippedWorst)->Unit(benchmark::kMillisecond);

VORN_MEASURE_COUNTER("solve-shipped-worst", "BM_SolveShippedWorst", "worst_s", "s");
VORN_MEASURE_COUNTER("solve-shipped-worst-states", "BM_SolveShippedWorst", "worst_states",
                     "states");
