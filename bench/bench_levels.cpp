// Road searches on the levels the game ships (data/levels): what one car's take-out costs once
// the level has loaded, and what preparing a level's road table costs at load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/core/VornConstants.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/PathSearch.h"
#include "support/Compare.h"

namespace {

// Turns each readable level file into its road grid and the cells where searches start, then
// measures two costs on them. Loading happens before the timed loops. The query benchmark prepares
// each grid first and clocks the searches itself, reporting through a counter; the prepare
// benchmark relies on the loop's own time and makes each grid build its table anew.
struct ShippedLevel {
  vorn::RoadGrid road;
  std::vector<vorn::GridPos> starts;  // road cells beside the lot, where cars reach the road
};

std::vector<ShippedLevel> LoadShippedLevels() {
  std::vector<ShippedLevel> levels;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry :
       std::filesystem::directory_iterator(VORN_BENCH_DATA_DIR "/levels", error)) {
    auto layout = vorn::LevelLayoutReader::ReadFile(entry.path());
    if (!layout) continue;
    ShippedLevel level{layout.value->Road(), {}};
    for (int y = 0; y < level.road.Height(); ++y)
      for (int x = 0; x < level.road.Width(); ++x) {
        const vorn::GridPos p{x, y};
        if (!level.road.IsWalkable(p)) continue;
        for (const vorn::GridPos step : vorn::NEIGHBOUR_OFFSETS)
          if (layout.value->InLot(p + step)) {
            level.starts.push_back(p);
            // One neighbour in the lot is enough; going on would add a corner cell twice.
            break;
          }
      }
    levels.push_back(std::move(level));
  }
  return levels;
}

// The slowest shipped level's mean cost per take-out search.
void BM_ShippedLevelsWorstQuery(benchmark::State& state) {
  const std::vector<ShippedLevel> levels = LoadShippedLevels();
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Starting over on each pass makes the counter describe the last pass, not the slowest moment
    // of the whole run.
    worst = 0;
    state.ResumeTiming();
    for (const ShippedLevel& level : levels) {
      // Done before the clock starts, so building the table is not charged to the searches.
      vorn::PathSearch::Prepare(level.road, vorn::VornConstants::MAX_TURN_COUNT);
      const auto begin = std::chrono::steady_clock::now();
      for (const vorn::GridPos start : level.starts)
        benchmark::DoNotOptimize(vorn::PathSearch::ShortestWithTurnLimit(
            level.road, start, vorn::VornConstants::MAX_TURN_COUNT));
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      // Guards the division. 40 starts searched in 100 us count as 2.5 us each.
      if (!level.starts.empty())
        worst = std::max(worst, seconds / static_cast<double>(level.starts.size()));
    }
  }
  state.counters["worst_us"] = worst * 1e6;
  state.counters["levels"] = static_cast<double>(levels.size());
}

void BM_ShippedLevelsPrepare(benchmark::State& state) {
  std::vector<ShippedLevel> levels = LoadShippedLevels();
  for (auto _ : state)
    for (ShippedLevel& level : levels) {
      // Writing back the value already there keeps the road the same, so each pass prepares an
      // identical grid.
      level.road.SetWalkable({0, 0}, level.road.IsWalkable({0, 0}));  // drops the table
      vorn::PathSearch::Prepare(level.road, vorn::VornConstants::MAX_TURN_COUNT);
    }
  state.counters["levels"] = static_cast<double>(levels.size());
}

}  // namespace

BENCHMARK(BM_ShippedLevelsWorstQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedLevelsPrepare)->Unit(benchmark::kMicrosecond);

VORN_MEASURE_COUNTER("path-shipped-levels-worst-query", "BM_ShippedLevelsWorstQuery", "worst_us",
                     "us");
// This time covers one pass over all loaded levels, not a single level.
VORN_MEASURE("path-shipped-levels-prepare-all", "BM_ShippedLevelsPrepare");
