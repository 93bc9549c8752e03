#pragma once

namespace engine {

// Implemented by components that reset themselves when their pooled object is handed out or
// taken back. Every implementing component in the object's hierarchy is told, inactive children
// included.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // The object is placed and active again (in the hierarchy too, unless its new parent is not).
  virtual void OnSpawn() = 0;
  // The object is still placed and active; it goes back to the pool right after.
  virtual void OnDespawn() = 0;
};

}  // namespace engine
