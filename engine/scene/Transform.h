#pragma once
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent. World values are
// computed from the parent chain when read, so they are never stale.
class Transform final : public Component {
 public:
  [[nodiscard]] Vec3 LocalPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(const Vec3& p) noexcept {
    localPosition_ = p;
    TouchPose();
  }
  [[nodiscard]] Quat LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(const Quat& r) noexcept {
    localRotation_ = glm::normalize(r);
    TouchPose();
  }
  [[nodiscard]] Vec3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(const Vec3& s) noexcept {
    localScale_ = s;
    TouchPose();
  }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  [[nodiscard]] Vec3 Position() const;
  void SetPosition(const Vec3& world);
  [[nodiscard]] Quat Rotation() const;
  void SetRotation(const Quat& world);
  [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  [[nodiscard]] Vec3 LossyScale() const;

  [[nodiscard]] Vec3 Forward() const { return Rotation() * VEC3_FORWARD; }
  [[nodiscard]] Vec3 Right() const { return Rotation() * VEC3_RIGHT; }
  [[nodiscard]] Vec3 Up() const { return Rotation() * VEC3_UP; }

  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] Mat4 LocalToWorldMatrix() const;
  [[nodiscard]] Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
  }
  void Translate(const Vec3& world) { SetPosition(Position() + world); }
  void Rotate(const Vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
  }
  void LookAt(const Vec3& worldTarget, const Vec3& up = VEC3_UP);

  // Hierarchy. Re-parenting keeps the world pose unless worldPositionStays is false.
  [[nodiscard]] Transform* Parent() const noexcept;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int ChildCount() const noexcept;
  [[nodiscard]] Transform& GetChild(int index) const;
  [[nodiscard]] int SiblingIndex() const noexcept;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] Transform& Root() noexcept;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
  // Direct child by name, or a '/'-separated path of names.
  [[nodiscard]] Transform* Find(std::string_view path) const;

  // Change stamps, for caches of world poses (physics): every change of a local pose or of the
  // parent takes a new, larger stamp from the engine context's counter. A world pose cached when
  // the counter read S is still valid while no transform up the chain has a stamp above S.
  [[nodiscard]] std::uint64_t PoseStamp() const noexcept { return poseStamp_; }
  [[nodiscard]] static std::uint64_t LatestPoseStamp();

 private:
  friend class GameObject;
  void TouchPose() { poseStamp_ = NextPoseStamp(); }
  static std::uint64_t NextPoseStamp();

  std::uint64_t poseStamp_ = NextPoseStamp();
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
