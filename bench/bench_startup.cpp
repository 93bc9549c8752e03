// How long a player waits for the game: from starting the process to the first frame on screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"
#include "support/ChildProcess.h"
#include "support/Compare.h"

namespace {

constexpr const char* FIRST_FRAME = "vorn: first frame presented";

// Starts vorn in a 540 x 960 window on SDL's offscreen driver (Mesa's software rasteriser) and
// returns the seconds until it says it presented its first frame.
double SecondsToFirstFrame(const std::string& dataDir) {
  const auto start = std::chrono::steady_clock::now();
  bench::Child vorn =
      bench::Spawn({VORN_EXECUTABLE, "--window", "540x960", "--frames", "1", "--data-dir", dataDir},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  const bool presented = bench::WaitForLine(vorn.out, FIRST_FRAME);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  static_cast<void>(bench::Wait(vorn));
  if (!presented) throw std::runtime_error("vorn presented no frame");
  return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const engine::Runtime runtime;  // the temporary folder belongs to a run
  const engine::TemporaryDataFolder data;
  for (auto _ : state) state.SetIterationTime(SecondsToFirstFrame(data.Path().string()));
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The run name carries the iteration count: changing Iterations(10) without changing this text
// leaves the lookup empty and the MEASURE line unprinted.
VORN_MEASURE("start-to-first-frame", "BM_StartToFirstFrame/iterations:10/manual_time");
