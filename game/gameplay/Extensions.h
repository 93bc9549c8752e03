#pragma once
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Math.h"
#include "engine/spline/SplineCurve.h"
#include "engine/tween/Tween.h"
#include "game/rules/RoadGrid.h"

namespace vorn {

// Small geometry and tween helpers of the board and the cars.
struct Extensions {
  // A control point at currentPoint, then one per path entry; all sharp (handles on the point).
  [[nodiscard]] static std::vector<engine::SplineControlPoint> GetSplinePath(
      const std::vector<engine::Vec3>& path, const engine::Vec3& currentPoint);
  // Blend shape weight from its current value to target, written at every step, with the tween
  // library's default ease; tagged with the renderer as its id.
  static engine::Tween TweenBlendShape(engine::SkinnedMeshRenderer& skinnedMeshRenderer,
                                       int blendShapeIndex, float target, float duration);
  [[nodiscard]] static engine::Vec3 ZeroY(const engine::Vec3& vector) {
    return {vector.x, 0, vector.z};
  }
  // Row-major cell of an index; gridSize.x must be positive.
  [[nodiscard]] static GridPos ToGrid(int index, GridPos gridSize) {
    return {index % gridSize.x, index / gridSize.x};
  }
  // The centre of a cell on the ground plane.
  [[nodiscard]] static engine::Vec3 GridPosToWorldPos(GridPos gridPos, engine::Vec2 gridScaleSize) {
    return {gridScaleSize.x * (static_cast<float>(gridPos.x) + 0.5f), 0,
            gridScaleSize.y * (static_cast<float>(gridPos.y) + 0.5f)};
  }
};

}  // namespace vorn
