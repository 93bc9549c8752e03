#include "game/gameplay/Extensions.h"

#include "engine/tween/Tweens.h"

namespace vorn {

std::vector<engine::SplineControlPoint> Extensions::GetSplinePath(
    const std::vector<engine::Vec3>& path, const engine::Vec3& currentPoint) {
  std::vector<engine::SplineControlPoint> points;
  points.reserve(path.size() + 1);
  points.push_back(engine::SplineControlPoint::Plain(currentPoint));
  for (const engine::Vec3& p : path) points.push_back(engine::SplineControlPoint::Plain(p));
  return points;
}

engine::Tween Extensions::TweenBlendShape(engine::SkinnedMeshRenderer& skinnedMeshRenderer,
                                          int blendShapeIndex, float target, float duration) {
  engine::SkinnedMeshRenderer* renderer = &skinnedMeshRenderer;
  return engine::Tweens::To(
             [renderer, blendShapeIndex] { return renderer->GetBlendShapeWeight(blendShapeIndex); },
             [renderer, blendShapeIndex](float weight) {
               renderer->SetBlendShapeWeight(blendShapeIndex, weight);
             },
             target, duration)
      .SetTarget(renderer);
}

}  // namespace vorn
