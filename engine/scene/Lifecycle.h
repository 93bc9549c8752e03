#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;

// Drives the component hooks: creation (sorted by hook order within a batch), enable/disable,
// first-frame starts, the per-frame passes and deferred destruction. Used by the scene graph
// and the frame loop; game code never calls it.
class Lifecycle {
 public:
  // While a batch is open, creation hooks of newly added components wait; closing the
  // outermost batch runs them sorted by hook order (stable: equal orders keep adding order).
  class Batch {
   public:
    Batch();
    // Runs the waiting creation hooks, so an exception from one of them (a configuration error,
    // such as a duplicate system) reaches whoever opened the batch.
    ~Batch() noexcept(false);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    int exceptionsAtStart_;
  };

  static void ComponentAttached(Component& component);
  // The object became active in the hierarchy: create or enable its components.
  static void ObjectActivated(GameObject& object);
  // The object left the active hierarchy: disable its live components.
  static void ObjectDeactivated(GameObject& object);
  static void EnabledChanged(Component& component);
  static void DestroyComponent(Component& component);
  static void DestroyGameObject(GameObject& object);
  static void QueueDestroy(Object* object);

  // Frame loop entry points.
  static void RunPendingStarts();
  static void CallFixedUpdate();
  static void CallUpdate();
  static void CallLateUpdate();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
  static void FlushDestroyed();
  [[nodiscard]] static std::size_t LiveCount() noexcept;

 private:
  static void Create(Component& component);
  static void Enable(Component& component);
  static void Disable(Component& component);
  // Calls `call` for every started component that the frame passes visit and whose hook is not
  // known to be idle.
  template <class Call>
  static void ForEachTicking(std::uint8_t idleHook, Call call);
  static void Compact();
};

}  // namespace engine
