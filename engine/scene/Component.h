#pragma once
#include <concepts>
#include <cstdint>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// Per-class priority of the creation and first-frame hooks among components that start together:
// lower runs first. A class states it with `static constexpr int HOOK_ORDER = ...;`.
template <class T>
constexpr int HookOrderOf() {
  if constexpr (requires { T::HOOK_ORDER; }) {
    return T::HOOK_ORDER;
  } else {
    return 0;
  }
}

// A behaviour attached to a game object. Hooks, in the order the engine calls them:
//   OnCreate     once, when the component is added to an active object (or when its object
//                first becomes active); objects built together run it sorted by hook order
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   OnStart      once, at the start of the next frame, before the first OnUpdate
//   OnFixedUpdate / OnUpdate / OnLateUpdate   per physics step / per frame
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed (only if OnCreate ran)
//   OnApplicationPause(paused), OnApplicationQuit
class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return *gameObject_; }
  [[nodiscard]] Transform& GetTransform() const noexcept;

  [[nodiscard]] bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept;
  // Its destruction has begun (its hooks may still be running); lookups pass it over.
  [[nodiscard]] bool IsBeingDestroyed() const noexcept { return destroying_; }
  [[nodiscard]] int HookOrder() const noexcept { return hookOrder_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;

 protected:
  Component();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class Lifecycle;

  // The per-frame hooks of a class that does not override them only note that, so that the
  // frame passes stop visiting it. Private, so that no override can call them.
  static constexpr std::uint8_t IDLE_FIXED_UPDATE = 1, IDLE_UPDATE = 2, IDLE_LATE_UPDATE = 4;
  static constexpr std::uint8_t IDLE_EVERY_FRAME =
      IDLE_FIXED_UPDATE | IDLE_UPDATE | IDLE_LATE_UPDATE;
  virtual void OnFixedUpdate() { idleHooks_ |= IDLE_FIXED_UPDATE; }
  virtual void OnUpdate() { idleHooks_ |= IDLE_UPDATE; }
  virtual void OnLateUpdate() { idleHooks_ |= IDLE_LATE_UPDATE; }

  GameObject* gameObject_ = nullptr;
  int hookOrder_ = 0;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate ran
  bool started_ = false;     // OnStart ran
  bool live_ = false;        // between OnEnable and OnDisable
  bool destroying_ = false;  // OnDestroy is running or ran
  int liveIndex_ = -1;       // slot in the list of live components while live
  int tickIndex_ = -1;       // slot in the per-frame list while live and not idle every frame
  std::uint8_t idleHooks_ = 0;
  bool startQueued_ = false;
};

}  // namespace engine
