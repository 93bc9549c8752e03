#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// A body the physics step knows about. Kinematic bodies (the default) are moved by code and
// only give their colliders an owner for queries; dynamic bodies are debris: the physics step
// integrates them ballistically under gravity and lets them bounce on the ground plane y = 0.
class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  [[nodiscard]] bool IsKinematic() const noexcept { return kinematic_; }
  void SetKinematic(bool kinematic) noexcept { kinematic_ = kinematic; }
  [[nodiscard]] bool UseGravity() const noexcept { return useGravity_; }
  void SetUseGravity(bool useGravity) noexcept { useGravity_ = useGravity; }
  // Kept for the game's tuning; velocity changes are what this physics applies, so mass does
  // not scale them.
  [[nodiscard]] float Mass() const noexcept { return mass_; }
  void SetMass(float mass) noexcept { mass_ = mass; }

  [[nodiscard]] Vec3 Velocity() const noexcept { return velocity_; }
  void SetVelocity(const Vec3& velocity) noexcept;
  // Radians per second about the world axes.
  [[nodiscard]] Vec3 AngularVelocity() const noexcept { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& angularVelocity) noexcept;
  // A dynamic body at rest is asleep: the step leaves it alone until something changes its
  // velocity.
  [[nodiscard]] bool IsSleeping() const noexcept { return sleeping_; }

  [[nodiscard]] Vec3 Position() const;
  [[nodiscard]] Quat Rotation() const;
  // Kinematic moves, applied at once: the next query sees the new pose.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // An immediate change of velocity away from `center` (lowered by upwardsModifier, which
  // throws bodies upwards), `force` at the centre falling to 0 at `radius`. Bodies beyond the
  // radius and kinematic bodies are unaffected.
  void AddExplosionForce(float force, const Vec3& center, float radius,
                         float upwardsModifier = 0.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  bool kinematic_ = true;
  bool useGravity_ = true;
  bool sleeping_ = false;
  float mass_ = 1.0f;
  float restTime_ = 0;  // how long the body has been slow on the ground
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  int slot_ = -1;  // in the world's body list while enabled
};

}  // namespace engine
