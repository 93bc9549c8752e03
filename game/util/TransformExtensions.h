#pragma once

#include "engine/scene/Transform.h"
#include "game/util/TransformData.h"

// Snapshots of a transform. "World" is the pose in the scene, "local" relative to the parent,
// "lossy" the overall scale in the scene; directions are always the world axes.
namespace vorn::TransformExtensions {

[[nodiscard]] TransformData GetTransformData(const engine::Transform& transform);
[[nodiscard]] TransformData GetLocalTransformData(const engine::Transform& transform);
[[nodiscard]] TransformData GetTransformDataWithLossyScale(const engine::Transform& transform);

// The ray starts at the snapshot's position (world or local) and points along world forward.
[[nodiscard]] TransformDataWithDirection GetTransformDataWithDirection(
    const engine::Transform& transform);
[[nodiscard]] TransformDataWithDirection GetLocalTransformDataWithDirection(
    const engine::Transform& transform);
[[nodiscard]] TransformDataWithDirection GetTransformDataWithDirectionAndLossyScale(
    const engine::Transform& transform);

[[nodiscard]] TransformDataWithDirections GetTransformDataWithDirections(
    const engine::Transform& transform);
[[nodiscard]] TransformDataWithDirections GetLocalTransformDataWithDirections(
    const engine::Transform& transform);
[[nodiscard]] TransformDataWithDirections GetTransformDataWithDirectionsAndLossyScale(
    const engine::Transform& transform);

}  // namespace vorn::TransformExtensions
