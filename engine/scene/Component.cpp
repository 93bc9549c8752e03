/*
 * Hands enabling and destruction to Lifecycle and reads transform and activity through the owning
 * object, which is null until GameObject sets it, so a component's constructor must not ask for
 * them.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Component::Component() : Object("") {}

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const noexcept {
  return enabled_ && gameObject_->ActiveInHierarchy();
}

void Component::DestroyNow() { Lifecycle::DestroyComponent(*this); }

}  // namespace engine
