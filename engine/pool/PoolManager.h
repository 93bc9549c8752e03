#pragma once
#include <cstdint>

#include "engine/pool/Pool.h"
#include "engine/scene/Math.h"
#include "engine/scene/Template.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The object pools, one per template, made on first use. Resting copies wait inactive under one
// hidden root object in the scene that survives scene changes; spawned copies live wherever they
// were placed and are destroyed with their scene like anything else (the pool then forgets them).
//
// Spawn order: the copy is placed (parent, pose), activated (its hooks run, creation the first
// time), then every IPoolable component of its hierarchy gets OnSpawn. Despawn order: OnDespawn
// while the copy is still placed and active, then it is deactivated and moved under the root.
class PoolManager {
 public:
  // Throws std::logic_error for an empty template.
  static Pool& GetPool(const Template& source);

  static Component& Spawn(const Template& source, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  static Component& Spawn(const Template& source, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // The root component as a T; throws std::bad_cast when the template's root is not a T.
  template <class T>
  static T& Spawn(const Template& source, Transform* parent = nullptr,
                  bool worldPositionStays = false) {
    return dynamic_cast<T&>(Spawn(source, parent, worldPositionStays));
  }
  template <class T>
  static T& Spawn(const Template& source, const Vec3& position, const Quat& rotation,
                  Transform* parent = nullptr) {
    return dynamic_cast<T&>(Spawn(source, position, rotation, parent));
  }

  // Returns a spawned copy to its pool. A resting copy is left alone. An object that no pool
  // handed out is destroyed (at the end of the frame) with a warning in the log.
  static void Despawn(GameObject& object);
  static void Despawn(Component& component);
  // Every spawned copy of every pool, pool by pool in creation order.
  static void DespawnAll();
  static void Prewarm(const Template& source, int count);

  [[nodiscard]] static bool IsSpawned(const GameObject& object);
  // The hidden parent of resting copies (made on demand).
  [[nodiscard]] static Transform& RestRoot();
};

}  // namespace engine
