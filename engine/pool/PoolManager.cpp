/*
 * Keeps the pools of the current engine context and routes each request to the right one, matching
 * pools to templates by id. Spawning and prewarming go through GetPool, which makes a missing
 * pool; despawning asks the pools in turn which one holds the object. Calls that hand out or take
 * back copies first make sure the shared rest root exists.
 */
#include "engine/pool/PoolManager.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/context/Context.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct State {
  // Creation order, so that DespawnAll is deterministic; few pools, so a list is enough.
  std::vector<std::unique_ptr<Pool>> pools;
  Ref<Transform> restRoot;
};

State& S() { return Context::Current().Get<State>(); }

// Made again when lost (a reset of the persistent scene); the pools then move to the new one.
Transform& LiveRestRoot() {
  State& s = S();
  if (Transform* root = s.restRoot.Get()) return *root;
  GameObject& object = GameObject::Create("PoolRoot", SceneManager::PersistentScene());
  object.SetActive(false);
  s.restRoot = Ref<Transform>(object.GetTransform());
  for (const auto& pool : s.pools) pool->SetRestRoot(object.GetTransform());
  return object.GetTransform();
}

}  // namespace

Transform& PoolManager::RestRoot() { return LiveRestRoot(); }

Pool& PoolManager::GetPool(const Template& source) {
  if (!source.IsValid()) throw std::logic_error("pooling an empty template");
  // Fetched before the search, so that an existing pool has already moved to the current root when
  // it is returned.
  Transform& root = LiveRestRoot();
  State& s = S();
  for (const auto& pool : s.pools)
    if (pool->GetTemplate().Id() == source.Id()) return *pool;
  // Pools are held by pointer, so references given out earlier stay valid when the list grows.
  s.pools.push_back(std::make_unique<Pool>(source, root));
  return *s.pools.back();
}

Component& PoolManager::Spawn(const Template& source, Transform* parent, bool worldPositionStays) {
  return GetPool(source).Spawn(parent, worldPositionStays);
}

Component& PoolManager::Spawn(const Template& source, const Vec3& position, const Quat& rotation,
                              Transform* parent) {
  return GetPool(source).Spawn(position, rotation, parent);
}

void PoolManager::Despawn(GameObject& object) {
  // Called for its effect only: a lost root is replaced before a pool parks the copy under it.
  LiveRestRoot();
  for (const auto& pool : S().pools) {
    // Returns at once on success: despawn hooks may add pools, which can invalidate this loop's
    // iterators.
    if (pool->Despawn(object)) return;
    if (pool->Owns(object)) return;  // already resting
  }
  Log::Warning("Despawn: \"{}\" was not spawned from a pool; destroying it", object.Name());
  Object::Destroy(&object);
}

void PoolManager::Despawn(Component& component) { Despawn(component.GetGameObject()); }

void PoolManager::DespawnAll() {
  LiveRestRoot();
  // The size is read again each round, so a pool added by a hook is visited too.
  State& s = S();
  // Despawn hooks may make new pools: index, do not iterate.
  for (std::size_t i = 0; i < s.pools.size(); ++i) s.pools[i]->DespawnAll();
}

void PoolManager::Prewarm(const Template& source, int count) { GetPool(source).Prewarm(count); }

bool PoolManager::IsSpawned(const GameObject& object) {
  for (const auto& pool : S().pools)
    if (pool->IsSpawned(object)) return true;
  return false;
}

}  // namespace engine
