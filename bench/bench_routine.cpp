// Per-frame cost of the routine scheduler: 10,000 routines parked on a long timer (the common
// case: delays, periodic saves, splash counters), and 10,000 routines resuming every frame.
#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "engine/routine/Routines.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/runtime/Runtime.h"
#include "support/Compare.h"

namespace {

using namespace engine;

// Times a single FrameLoop::Step with no routines, with 10,000 waiting and with 10,000 resuming.
// The empty frame is the baseline to subtract from the other two. Those run one untimed step after
// starting their routines, which keeps first-frame work out of the measurement.
constexpr int ROUTINES = 10000;
constexpr float FRAME = 1.0f / 60.0f;

// At 60 steps a second the timer needs 6e10 steps to run out.
Routine WaitsLongerThanTheRun() { co_await WaitForSeconds(1e9f); }

// The coroutine keeps the reference, not a copy, so the counter must live as long as frames are
// stepped.
Routine ResumesEveryFrame(long long& resumes) {
  for (;;) {
    co_await NextFrame();
    ++resumes;
  }
}

void BM_EmptyFrame(benchmark::State& state) {
  const engine::Runtime runtime;
  for (auto _ : state) FrameLoop::Step(FRAME);
}
BENCHMARK(BM_EmptyFrame);

void BM_WaitingRoutines(benchmark::State& state) {
  const engine::Runtime runtime;
  for (int i = 0; i < ROUTINES; ++i) SharedRoutines::Start(WaitsLongerThanTheRun());
  FrameLoop::Step(FRAME);
  for (auto _ : state) FrameLoop::Step(FRAME);
  // A routine that had ended would make the frames cheaper, so the result is rejected.
  if (RoutineScheduler::Count() != ROUTINES) state.SkipWithError("routines ended early");
}
BENCHMARK(BM_WaitingRoutines);

void BM_ResumingRoutines(benchmark::State& state) {
  const engine::Runtime runtime;
  long long resumes = 0;
  for (int i = 0; i < ROUTINES; ++i) SharedRoutines::Start(ResumesEveryFrame(resumes));
  FrameLoop::Step(FRAME);
  for (auto _ : state) FrameLoop::Step(FRAME);
  benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_ResumingRoutines);

}  // namespace

VORN_MEASURE("routine-resume", "BM_WaitingRoutines");
VORN_MEASURE("routine-resume-all", "BM_ResumingRoutines");
VORN_MEASURE("routine-empty-frame", "BM_EmptyFrame");
