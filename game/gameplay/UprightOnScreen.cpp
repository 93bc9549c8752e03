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
  turnedAtStamp = engine::Transform::LatestPoseStamp();
}

bool UprightOnScreen::ChainMovedSinceTurned() const {
  // Most cars stand still: their glyphs need no turn until something up the chain moves.
  for (const engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
    if (t->PoseStamp() > turnedAtStamp) return true;
  return false;
}

}  // namespace vorn
