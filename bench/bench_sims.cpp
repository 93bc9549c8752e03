// Whole games in parallel: 8 `vorn sim` games of a shipped level, each in an engine context of
// its own, on 8 threads in one process against the same 8 one after another. Every run plays the
// solver's winning line through the real game headless (scenes, systems, physics, tweens, save).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SimMoves.h"
#include "SimPlay.h"
#include "SolvedLine.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "support/Compare.h"

namespace {

constexpr int GAMES = 8;
const std::filesystem::path LEVEL = VORN_BENCH_DATA_DIR "/levels/level-208.json";

// The level and the solver's winning line for it, as vorn sim reads it.
struct Game {
  vorn::LevelLayout layout;
  std::vector<vorn::app::SimMove> moves;
};

std::optional<Game> Prepare(std::string& error) {
  auto layout = vorn::LevelLayoutReader::ReadFile(LEVEL);
  if (!layout) {
    error = layout.error;
    return std::nullopt;
  }
  auto moves = vorn::app::SolvedLine(*layout.value, error);
  if (!moves) return std::nullopt;
  return Game{*layout.value, std::move(*moves)};
}

// One whole game; true when it was won.
bool Play(const Game& game) {
  const auto result =
      vorn::app::PlayLevelFile(LEVEL, game.layout, game.moves, std::nullopt, nullptr);
  return result && *result == vorn::app::SimRunner::Result::Won;
}

void Run(benchmark::State& state, bool parallel) {
  std::string error;
  const std::optional<Game> game = Prepare(error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::atomic<int> won = 0;
  for (auto _ : state) {
    if (parallel) {
      std::vector<std::thread> threads;
      for (int i = 0; i < GAMES; ++i) threads.emplace_back([&] { won += Play(*game) ? 1 : 0; });
      for (std::thread& thread : threads) thread.join();
    } else {
      for (int i = 0; i < GAMES; ++i) won += Play(*game) ? 1 : 0;
    }
  }
  if (won != GAMES * static_cast<int>(state.iterations())) state.SkipWithError("a game was lost");
}

void BM_SimsOnEightThreads(benchmark::State& state) { Run(state, true); }
void BM_SimsOneAfterAnother(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_SimsOnEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SimsOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Wall time of the 8 games on 8 threads; the comparison's ratio is the speed-up over one after
// another (8 at best, on 8 free cores).
VORN_MEASURE("parallel-sims", "BM_SimsOnEightThreads/iterations:3/real_time");
VORN_COMPARE("parallel-sims-speedup", "BM_SimsOnEightThreads/iterations:3/real_time",
             "BM_SimsOneAfterAnother/iterations:3/real_time");
