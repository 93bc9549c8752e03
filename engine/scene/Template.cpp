/*
 * Hands out template ids and runs a template's builder on a fresh root object inside a lifecycle
 * batch that stays open until the builder has returned.
 */
#include "engine/scene/Template.h"

#include <atomic>
#include <stdexcept>

#include "engine/scene/Lifecycle.h"

namespace engine {

// Ids name builders, which are the same in every engine context.
std::uint64_t Template::NextId() noexcept {
  static std::atomic<std::uint64_t> next{0};
  // Adding 1 makes the first id 1, which leaves 0 to empty templates.
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

Component& Template::Instantiate(Transform* parent) const {
  if (!build_) throw std::logic_error("instantiating an empty template");
  Lifecycle::Batch batch;
  GameObject& root = GameObject::Create(name_, parent);
  return build_(root);
}

Component& Template::Instantiate(const Vec3& position, const Quat& rotation,
                                 Transform* parent) const {
  if (!build_) throw std::logic_error("instantiating an empty template");
  Lifecycle::Batch batch;
  GameObject& root = GameObject::Create(name_, parent);
  // Placed before the builder runs, so code in the builder already sees the root's world pose.
  root.GetTransform().SetPositionAndRotation(position, rotation);
  return build_(root);
}

}  // namespace engine
