/*
 * Keeps a box shape registered with the physics world while the component is enabled, and reports
 * each change of centre or size so that the world recomputes its cached box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Does nothing if OnDisable has already removed the collider, as its proxy index is then -1.
BoxCollider::~BoxCollider() { PhysicsWorld::Get().RemoveCollider(*this); }

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  PhysicsWorld::Get().ColliderChanged(*this);
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  PhysicsWorld::Get().ColliderChanged(*this);
}

int BoxCollider::Layer() const { return GetGameObject().Layer(); }

RigidBody* BoxCollider::AttachedRigidBody() const {
  return GetGameObject().GetComponentInParent<RigidBody>();
}

OrientedBox BoxCollider::WorldBox() const {
  const Transform& transform = GetTransform();
  // The full size is halved before scaling, so a size of 2 under a scale of 3 gives a half extent
  // of 3.
  return OrientedBox::From(transform.TransformPoint(center_), size_ * 0.5f * transform.LossyScale(),
                           transform.Rotation());
}

void BoxCollider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void BoxCollider::OnDisable() { PhysicsWorld::Get().RemoveCollider(*this); }

}  // namespace engine
