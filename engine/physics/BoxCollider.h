#pragma once
#include "engine/physics/OrientedBox.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class RigidBody;

// A box in its object's space (centre and full size, scaled by the transform) that the
// physics queries find while it is enabled and its object is active. Its layer is its object's
// layer; its body is the nearest RigidBody on its object or up the hierarchy.
class BoxCollider final : public Component {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size) : size_(size) {}
  ~BoxCollider() override;

  [[nodiscard]] Vec3 Center() const noexcept { return center_; }
  void SetCenter(const Vec3& center);
  [[nodiscard]] Vec3 Size() const noexcept { return size_; }
  void SetSize(const Vec3& size);

  [[nodiscard]] int Layer() const;
  [[nodiscard]] RigidBody* AttachedRigidBody() const;
  // The box in world space as the transforms stand now.
  [[nodiscard]] OrientedBox WorldBox() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  int proxy_ = -1;  // in the world's broad phase while enabled
};

}  // namespace engine
