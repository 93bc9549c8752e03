// The level solver on the levels the game ships (data/levels): the slowest level's shortest-line
// search, in seconds and in states explored. Target: every shipped level under 2 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "LevelSolver.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "support/Compare.h"

namespace {

// Turns the level files into solver boards once, before timing, then searches every board in each
// round and keeps the largest time and the largest number of states. Files that cannot be read or
// made into a board are left out, so the levels counter tells how many were really searched.
std::vector<vorn::app::SolverBoard> LoadShippedBoards() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_BENCH_DATA_DIR "/levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::vector<vorn::app::SolverBoard> boards;
  for (const auto& file : files) {
    auto layout = vorn::LevelLayoutReader::ReadFile(file);
    std::string error;
    if (!layout) continue;
    if (auto board = vorn::app::SolverBoard::From(*layout.value, error))
      boards.push_back(std::move(*board));
  }
  return boards;
}

void BM_SolveShippedWorst(benchmark::State& state) {
  const std::vector<vorn::app::SolverBoard> boards = LoadShippedBoards();
  double worstSeconds = 0;
  std::size_t worstStates = 0;
  for (auto _ : state) {
    // Reset each round, so the counters describe the last round and not the worst of all rounds.
    worstSeconds = 0;
    worstStates = 0;
    for (const vorn::app::SolverBoard& board : boards) {
      const vorn::app::SolverRules rules(board);
      const auto result = vorn::app::LevelSolver(rules).Solve();
      benchmark::DoNotOptimize(result.moves.data());
      worstSeconds = std::max(worstSeconds, result.seconds);
      // Tracked apart from the time: the level with the most states need not be the slowest one.
      worstStates = std::max(worstStates, result.states);
    }
  }
  state.counters["worst_s"] = worstSeconds;
  state.counters["worst_states"] = static_cast<double>(worstStates);
  state.counters["levels"] = static_cast<double>(boards.size());
}

}  // namespace

BENCHMARK(BM_SolveShippedWorst)->Unit(benchmark::kMillisecond);

// Reports the counter because the benchmark's own time is the sum over all boards.
VORN_MEASURE_COUNTER("solve-shipped-worst", "BM_SolveShippedWorst", "worst_s", "s");
VORN_MEASURE_COUNTER("solve-shipped-worst-states", "BM_SolveShippedWorst", "worst_states",
                     "states");
