// What mixing costs per frame: one sixtieth of a second of stereo from many voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/SynthPresets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Compare.h"

using namespace engine;

namespace {

// Eight sources, half of them 3D, each with its clip and `oneShots` overlapping one-shots.
void BM_MixFrame(benchmark::State& state) {
  const engine::Runtime runtime;
  GameObject::Create("camera").AddComponent<AudioListener>();
  const AudioClipPtr chime = SynthPresets::MergeChime();
  const AudioClipPtr coin = SynthPresets::Coin();
  for (int i = 0; i < 8; ++i) {
    GameObject& o = GameObject::Create("speaker");
    o.GetTransform().SetPosition({static_cast<float>(i) - 4, 0, 3});
    auto& source = o.AddComponent<AudioSource>();
    source.SetClip(chime);
    source.SetLoop(true);
    source.SetPitch(0.9f + 0.05f * static_cast<float>(i));
    source.SetSpatialBlend(i % 2 == 0 ? 0.0f : 1.0f);
    source.Play();
    for (int k = 0; k < state.range(0); ++k) source.PlayOneShot(coin, 0.5f);
  }
  SoftwareMixer mixer(44100, 2);
  std::vector<float> out(735 * 2);
  for (auto _ : state) {
    mixer.Render(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(8 * (1 + state.range(0)));
}
BENCHMARK(BM_MixFrame)->Arg(0)->Arg(3);

}  // namespace

VORN_MEASURE("audio-mix-8-voices", "BM_MixFrame/0");
VORN_MEASURE("audio-mix-32-voices", "BM_MixFrame/3");
