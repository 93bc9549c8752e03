#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// The copies of one template. A copy is built once and then handed out again and again: spawned
// copies live where they were placed, resting copies wait inactive under `restRoot`. Copies are
// held by checked references, so one destroyed with its scene simply drops out of the pool.
class Pool {
 public:
  Pool(Template source, Transform& restRoot);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  [[nodiscard]] const Template& GetTemplate() const noexcept { return template_; }

  // Under `parent` (null: a root of the active scene). The copy gets the template's own local
  // pose, which becomes its world pose when `worldPositionStays`.
  Component& Spawn(Transform* parent = nullptr, bool worldPositionStays = false);
  // At a world pose, under `parent` or at a root of the active scene.
  Component& Spawn(const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
  // False when `object` is not a spawned copy of this pool (a resting one included).
  bool Despawn(GameObject& object);
  // Every spawned copy, in spawn order.
  void DespawnAll();
  // Builds resting copies until `count` rest; their creation hooks wait for their first spawn.
  void Prewarm(int count);

  [[nodiscard]] bool Owns(const GameObject& object) const;
  [[nodiscard]] bool IsSpawned(const GameObject& object) const;
  // Live copies only.
  [[nodiscard]] std::size_t SpawnedCount() const;
  [[nodiscard]] std::size_t RestingCount() const;
  // How many copies were ever built.
  [[nodiscard]] std::size_t BuiltCount() const noexcept { return built_; }

  // The pool moves its resting copies under a new root (the old one was destroyed).
  void SetRestRoot(Transform& restRoot);

 private:
  struct Copy {
    Ref<GameObject> object;
    Ref<Component> root;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
  };

  // A resting copy, moved out of `resting_`, with its template pose restored; built if none.
  Copy TakeResting();
  Copy Build();
  Component& Hand(Copy copy);
  void DropDestroyed();

  Template template_;
  Ref<Transform> restRoot_;
  std::vector<Copy> spawned_;
  std::vector<Copy> resting_;
  std::size_t built_ = 0;
};

}  // namespace engine
