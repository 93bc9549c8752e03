#include "engine/physics/RigidBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

// Colliders cache the body they belong to; any change to the set of bodies invalidates that.
RigidBody::RigidBody() { PhysicsWorld::Get().BodiesChanged(); }

RigidBody::~RigidBody() {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.RemoveBody(*this);
  world.BodiesChanged();
}

void RigidBody::SetVelocity(const Vec3& velocity) noexcept {
  velocity_ = velocity;
  sleeping_ = false;
  restTime_ = 0;
}

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) noexcept {
  angularVelocity_ = angularVelocity;
  sleeping_ = false;
  restTime_ = 0;
}

Vec3 RigidBody::Position() const { return GetTransform().Position(); }

Quat RigidBody::Rotation() const { return GetTransform().Rotation(); }

void RigidBody::MovePosition(const Vec3& position) { GetTransform().SetPosition(position); }

void RigidBody::MoveRotation(const Quat& rotation) { GetTransform().SetRotation(rotation); }

void RigidBody::AddExplosionForce(float force, const Vec3& center, float radius,
                                  float upwardsModifier) {
  if (kinematic_ || !(radius > 0)) return;
  const Vec3 position = Position();
  const float distance = glm::length(position - center);
  if (distance > radius) return;
  // Pushing away from a point below the centre throws the pieces upwards.
  const Vec3 away = position - (center - Vec3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  const Vec3 direction = length > 1e-6f ? away / length : VEC3_UP;
  const float strength = force * (1.0f - distance / radius);
  // Pieces also tumble, about the horizontal axis across their flight.
  Vec3 spinAxis = glm::cross(VEC3_UP, direction);
  if (glm::length(spinAxis) < 1e-6f) spinAxis = VEC3_RIGHT;
  SetVelocity(velocity_ + direction * strength);
  SetAngularVelocity(angularVelocity_ + glm::normalize(spinAxis) * strength);
}

void RigidBody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void RigidBody::OnDisable() {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.RemoveBody(*this);
  // Destruction disables first, and a body being destroyed is no longer found.
  world.BodiesChanged();
}

}  // namespace engine
