#pragma once
#include "engine/scene/Math.h"

namespace engine {

class BoxCollider;
class RigidBody;

// One result of a ray or box cast. The pointers stay valid until the end of the frame (scene
// objects are destroyed then), unless someone destroys the object immediately.
struct RaycastHit {
  BoxCollider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the collider's attached body, or null
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // of the surface hit, pointing back at the caster
  float distance = 0;
};

}  // namespace engine
