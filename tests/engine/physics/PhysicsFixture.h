/*
 * Places named boxes in the scene and turns query results into one string. A test can then compare
 * a whole result, order included, with a literal such as "a b".
 */
#pragma once
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

// A fresh engine with helpers that place boxes with their own rigid body.
class PhysicsFixture : public EngineTest {
 protected:
  static engine::BoxCollider& MakeBox(const std::string& name, const engine::Vec3& position,
                                      const engine::Vec3& size,
                                      const engine::Vec3& eulerDegrees = {0, 0, 0}, int layer = 0) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(layer);
    object.GetTransform().SetPositionAndRotation(position, engine::QuatFromEuler(eulerDegrees));
    // The body sits on the same object as the collider, so tests can reach it from the returned
    // collider with GetComponent.
    object.AddComponent<engine::RigidBody>();
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // The size goes on the collider and leaves the transform's scale alone, so a size of 1 under a
    // later scale of 4 spans 4.
    collider.SetSize(size);
    return collider;
  }

  static std::string Names(const std::vector<engine::BoxCollider*>& colliders) {
    std::string names;
    // The first name gets no separator, so no colliders give "" and two give "a b".
    for (const auto* c : colliders) names += (names.empty() ? "" : " ") + c->GetGameObject().Name();
    return names;
  }
  static std::string Names(const std::vector<engine::RaycastHit>& hits) {
    std::string names;
    for (const auto& h : hits)
      names += (names.empty() ? "" : " ") + h.collider->GetGameObject().Name();
    return names;
  }
};
