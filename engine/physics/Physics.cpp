/*
 * A static front for the PhysicsWorld of the current Context. Queries and the step are passed on
 * unchanged, and the overloads that return a vector wrap the ones that fill a caller's vector.
 * Install ties the step to the frame loop.
 */
#include "engine/physics/Physics.h"

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The hit is written only when the result is true; otherwise it keeps what the caller had in it.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, RaycastHit& hit) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit);
}

// The world clears the vector before filling it, so a caller can reuse one vector over many casts
// and keep its capacity.
void Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                         const Vec3& direction, float distance, LayerMask layerMask,
                         std::vector<RaycastHit>& hits) {
  PhysicsWorld::Get().BoxCastAll(center, halfExtents, orientation, direction, distance, layerMask,
                                 hits);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                            const Quat& orientation, const Vec3& direction,
                                            float distance, LayerMask layerMask) {
  std::vector<RaycastHit> hits;
  BoxCastAll(center, halfExtents, orientation, direction, distance, layerMask, hits);
  return hits;
}

void Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                         LayerMask layerMask, std::vector<BoxCollider*>& colliders) {
  PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, layerMask, colliders);
}

std::vector<BoxCollider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                              const Quat& orientation, LayerMask layerMask) {
  std::vector<BoxCollider*> colliders;
  OverlapBox(center, halfExtents, orientation, layerMask, colliders);
  return colliders;
}

Vec3 Physics::Gravity() noexcept { return PhysicsWorld::Get().gravity; }

void Physics::SetGravity(const Vec3& gravity) noexcept { PhysicsWorld::Get().gravity = gravity; }

void Physics::Step(float seconds) { PhysicsWorld::Get().Step(seconds); }

// Call this once per Context: the handler's id is not kept, and a second handler would advance the
// bodies twice in each fixed step.
void Physics::Install() {
  // Inside a physics step the frame time is the fixed step.
  FrameLoop::AddPhaseHandler(LoopPhase::PhysicsStep, [] { Step(Time::DeltaTime()); });
}

}  // namespace engine
