// Per-frame cost of 10,000 running float tweens with the same ease (OutQuad), ours against
// tweeny driving the same number of float tweens. Both write every value into an array.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "support/Compare.h"

namespace {

constexpr int COUNT = 10000;
constexpr float FRAME = 1.0f / 60.0f;
// Long enough that no tween finishes however many frames the benchmark runs.
constexpr float SECONDS = 1.0e6f;

void BM_TweenUpdateOurs(benchmark::State& state) {
  const engine::Runtime runtime;
  engine::Tweens::SetCapacity(COUNT, 0);
  std::vector<float> values(COUNT, 0.0f);
  for (int i = 0; i < COUNT; ++i) {
    float* v = &values[i];
    engine::Tweens::Value(0.0f, 1.0f, SECONDS, [v](float x) {
      *v = x;
    }).SetEase(engine::Ease::OutQuad);
  }
  for (auto _ : state) {
    engine::Tweens::Update(FRAME, FRAME);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
}

void BM_TweenUpdateTweeny(benchmark::State& state) {
  std::vector<float> values(COUNT, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(COUNT);
  constexpr int MILLISECONDS = 1'000'000'000;  // SECONDS in tweeny's integer milliseconds
  for (int i = 0; i < COUNT; ++i) {
    tweens.push_back(
        tweeny::from(0.0f).to(1.0f).during(MILLISECONDS).via(tweeny::easing::quadraticOut));
  }
  const auto step = static_cast<int>(FRAME * 1000.0f);
  for (auto _ : state) {
    for (int i = 0; i < COUNT; ++i) values[i] = tweens[i].step(step);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_TweenUpdateOurs);
BENCHMARK(BM_TweenUpdateTweeny);
VORN_COMPARE("tween-update", "BM_TweenUpdateOurs", "BM_TweenUpdateTweeny");
