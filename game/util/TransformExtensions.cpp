/*
 * Reads a live transform into value records in three flavours: world, local and world with lossy
 * scale. Three basic functions choose the pose, and the variants with a direction or axes build on
 * them, so a change to a basic function reaches its variants too.
 */
#include "game/util/TransformExtensions.h"

namespace vorn::TransformExtensions {

namespace {

// The axes come from the transform and not from data, so a local pose still gets the transform's
// own directions.
TransformDataWithDirections WithAxes(const TransformData& data, const engine::Transform& t) {
  return {data, t.Up(), t.Right(), t.Forward()};
}

}  // namespace

// Position and rotation are world values but the scale is local; callers needing the overall scale
// use the lossy variant.
TransformData GetTransformData(const engine::Transform& transform) {
  return {transform.Position(), transform.Rotation(), transform.LocalScale()};
}

TransformData GetLocalTransformData(const engine::Transform& transform) {
  return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

TransformData GetTransformDataWithLossyScale(const engine::Transform& transform) {
  return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

TransformDataWithDirection GetTransformDataWithDirection(const engine::Transform& transform) {
  return {GetTransformData(transform), transform.Forward()};
}

// Mixes two spaces: the ray's origin is the local position while its direction is not local.
TransformDataWithDirection GetLocalTransformDataWithDirection(const engine::Transform& transform) {
  return {GetLocalTransformData(transform), transform.Forward()};
}

TransformDataWithDirection GetTransformDataWithDirectionAndLossyScale(
    const engine::Transform& transform) {
  return {GetTransformDataWithLossyScale(transform), transform.Forward()};
}

TransformDataWithDirections GetTransformDataWithDirections(const engine::Transform& transform) {
  return WithAxes(GetTransformData(transform), transform);
}

TransformDataWithDirections GetLocalTransformDataWithDirections(
    const engine::Transform& transform) {
  return WithAxes(GetLocalTransformData(transform), transform);
}

TransformDataWithDirections GetTransformDataWithDirectionsAndLossyScale(
    const engine::Transform& transform) {
  return WithAxes(GetTransformDataWithLossyScale(transform), transform);
}

}  // namespace vorn::TransformExtensions
