/*
 * Holds immutable-looking pose records: position, rotation and scale, optionally joined by a ray
 * or by three axes. The two richer records contain the basic one instead of deriving from it, and
 * each can be built from a ready pose or from its separate parts. Accessors return references into
 * the record, so a reference must not outlive the record it came from.
 */
#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ray.h"

namespace vorn {

// Snapshot of a transform's pose; a plain value, copied by value.
class TransformData {
 public:
  // Gives the neutral pose: at the origin, unrotated and at unit scale.
  TransformData() = default;
  TransformData(const engine::Vec3& at, const engine::Quat& orientation, const engine::Vec3& size)
      : position(at), rotation(orientation), scale(size) {}

  [[nodiscard]] const engine::Vec3& Position() const noexcept { return position; }
  [[nodiscard]] const engine::Quat& Rotation() const noexcept { return rotation; }
  [[nodiscard]] const engine::Vec3& Scale() const noexcept { return scale; }

 private:
  engine::Vec3 position{0.0f};
  // The first component is w, so these four values are the identity rotation.
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 scale{1.0f};
};

// A pose with one direction: a ray from the pose's position.
class TransformDataWithDirection {
 public:
  // Keeps the ray exactly as passed; its origin is not compared with the pose's position.
  TransformDataWithDirection(const vorn::TransformData& pose, const engine::Ray& direction)
      : transformData(pose), ray(direction) {}
  // The ray starts at the record's position.
  TransformDataWithDirection(const vorn::TransformData& pose, const engine::Vec3& forward)
      : transformData(pose), ray(pose.Position(), forward) {}
  TransformDataWithDirection(const engine::Vec3& position, const engine::Quat& rotation,
                             const engine::Vec3& localScale, const engine::Ray& direction)
      : transformData(position, rotation, localScale), ray(direction) {}
  // Here the ray is built from the same position as the pose, so the two agree.
  TransformDataWithDirection(const engine::Vec3& position, const engine::Quat& rotation,
                             const engine::Vec3& localScale, const engine::Vec3& forward)
      : transformData(position, rotation, localScale), ray(position, forward) {}

  // This accessor shares its name with the class and hides it in this scope, which is why the type
  // is written as vorn::TransformData.
  [[nodiscard]] const vorn::TransformData& TransformData() const noexcept { return transformData; }
  // The same clash exists here, so the type needs its engine:: prefix.
  [[nodiscard]] const engine::Ray& Ray() const noexcept { return ray; }

 private:
  vorn::TransformData transformData;
  engine::Ray ray;
};

// A pose with its three axes.
class TransformDataWithDirections {
 public:
  // The axes are stored as given, neither normalised nor checked against the pose's rotation.
  TransformDataWithDirections(const vorn::TransformData& pose, const engine::Vec3& upAxis,
                              const engine::Vec3& rightAxis, const engine::Vec3& forwardAxis)
      : transformData(pose), up(upAxis), right(rightAxis), forward(forwardAxis) {}
  // Three of these six arguments are neighbouring axes of one type, so a swap compiles silently;
  // the order is up, right, forward.
  TransformDataWithDirections(const engine::Vec3& position, const engine::Quat& rotation,
                              const engine::Vec3& localScale, const engine::Vec3& upAxis,
                              const engine::Vec3& rightAxis, const engine::Vec3& forwardAxis)
      : transformData(position, rotation, localScale),
        up(upAxis),
        right(rightAxis),
        forward(forwardAxis) {}

  [[nodiscard]] const vorn::TransformData& TransformData() const noexcept { return transformData; }
  [[nodiscard]] const engine::Vec3& Up() const noexcept { return up; }
  [[nodiscard]] const engine::Vec3& Right() const noexcept { return right; }
  [[nodiscard]] const engine::Vec3& Forward() const noexcept { return forward; }

 private:
  vorn::TransformData transformData;
  engine::Vec3 up;
  engine::Vec3 right;
  engine::Vec3 forward;
};

}  // namespace vorn
