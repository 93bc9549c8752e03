// Handing out a pooled effect against building and destroying it each time.
#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Compare.h"

using namespace engine;

namespace {

// Times putting a nine-object effect under a parent and taking it away again, once through
// PoolManager and once by instantiating and destroying it. Both benchmarks use the same template,
// position and parent. The Runtime is declared first in each, so it outlives what is made after
// it.
class Spark : public Component, public IPoolable {
 public:
  void OnSpawn() override { ++spawns; }
  void OnDespawn() override {}
  int spawns = 0;
};

// A burst of a root and eight sparks, about what a merge effect holds.
Template Burst() {
  return Template::Of<Spark>("Burst", [](GameObject& root) -> Spark& {
    for (int i = 0; i < 8; ++i)
      GameObject::Create("spark", &root.GetTransform()).AddComponent<Spark>();
    // The root's component is the one handed back, so callers reach the whole burst through it.
    return root.AddComponent<Spark>();
  });
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  const engine::Runtime runtime;
  const Template burst = Burst();
  Transform& parent = GameObject::Create("board").GetTransform();
  // One instance is enough, since each round despawns before the next spawns; building it stays
  // outside the timed loop.
  PoolManager::Prewarm(burst, 1);
  for (auto _ : state) {
    Spark& s = PoolManager::Spawn<Spark>(burst, Vec3{1, 0, 2}, Quat{1, 0, 0, 0}, &parent);
    PoolManager::Despawn(s);
  }
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_InstantiateDestroy(benchmark::State& state) {
  const engine::Runtime runtime;
  const Template burst = Burst();
  Transform& parent = GameObject::Create("board").GetTransform();
  for (auto _ : state) {
    Spark& s = burst.Instantiate<Spark>(Vec3{1, 0, 2}, Quat{1, 0, 0, 0}, &parent);
    Object::DestroyImmediate(&s.GetGameObject());
  }
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace

VORN_COMPARE("pool-spawn-despawn", "BM_PoolSpawnDespawn", "BM_InstantiateDestroy");
