#include "game/gameplay/UprightOnScreen.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace vorn {

void UprightOnScreen::Turn() {
  engine::Transform& transform = GetTransform();
  const engine::Transform* parent = transform.Parent();
  if (parent == nullptr) return;
  const engine::Vec3 forward = parent->Forward();
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  transform.SetLocalRotation(engine::QuatFromEuler({0, -yaw, 0}));
}

}  // namespace vorn
