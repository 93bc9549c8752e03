#pragma once

#include <algorithm>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/Vorn.h"
#include "game/flow/GamePlayPoolSystem.h"

namespace vorn {

// Hands out pooled copies of templates whose root is a T and remembers them until they are
// returned, one by one or all at once. Registered with the gameplay pool system while enabled.
template <class T>
class BaseInGamePoolController : public engine::Component, public IDespawnablePoolController {
 public:
  template <class U>
  U& Spawn(const engine::Template& prefab, engine::Transform* parent,
           bool worldPositionStays = false) {
    U& copy = engine::PoolManager::Spawn<U>(prefab, parent, worldPositionStays);
    spawnedObjects.emplace_back(&copy);
    return copy;
  }
  template <class U>
  U& Spawn(const engine::Template& prefab, const engine::Vec3& position,
           const engine::Quat& rotation) {
    U& copy = engine::PoolManager::Spawn<U>(prefab, position, rotation);
    spawnedObjects.emplace_back(&copy);
    return copy;
  }
  // Nothing happens for an object this controller did not hand out.
  void Despawn(T& object) {
    const auto found = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                                    [&](const engine::Ref<T>& s) { return s.Get() == &object; });
    if (found == spawnedObjects.end()) return;
    spawnedObjects.erase(found);
    engine::PoolManager::Despawn(object);
  }
  void DespawnAll() override {
    std::vector<engine::Ref<T>> spawned;
    spawned.swap(spawnedObjects);
    for (const auto& object : spawned)
      if (T* live = object.Get()) engine::PoolManager::Despawn(*live);
  }
  // Copies handed out and not returned, in spawn order (copies destroyed meanwhile read empty).
  [[nodiscard]] const std::vector<engine::Ref<T>>& SpawnedObjects() const noexcept {
    return spawnedObjects;
  }

 protected:
  virtual void Initialize() {
    if (GamePlayPoolSystem* pools = Vorn::GetSystem<GamePlayPoolSystem>()) pools->AddToPool(*this);
  }
  virtual void DeInitialize() {
    if (GamePlayPoolSystem* pools = GamePlayPoolSystem::Live()) pools->RemoveFromPool(*this);
  }
  void OnEnable() override { Initialize(); }
  void OnDisable() override { DeInitialize(); }

 private:
  std::vector<engine::Ref<T>> spawnedObjects;
};

// The win celebration effect's pool.
class WinFXPoolController final : public BaseInGamePoolController<engine::ParticleEffect> {
 public:
  // Authored.
  engine::Template winFXPrefab;

  engine::ParticleEffect& SetWinFx(const engine::Vec3& position, const engine::Quat& rotation) {
    return Spawn<engine::ParticleEffect>(winFXPrefab, position, rotation);
  }
};

}  // namespace vorn
