#include "engine/scene/Template.h"

#include <stdexcept>

#include "engine/scene/Lifecycle.h"

namespace engine {

std::uint64_t Template::NextId() noexcept {
  static std::uint64_t next = 0;
  return ++next;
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
  root.GetTransform().SetPositionAndRotation(position, rotation);
  return build_(root);
}

}  // namespace engine
