/*
 * Turns a list of points into spline control points and builds a blend shape tween that outlives
 * its renderer without touching it.
 */
#include "game/gameplay/Extensions.h"

#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace vorn {

// The current point goes first so the path starts where the car is: 3 entries give 4 points, and
// an empty path gives just one.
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
  // Checked handles instead of a tween target: the renderer may go before the tween.
  const engine::Ref<engine::SkinnedMeshRenderer> renderer(skinnedMeshRenderer);
  return engine::Tweens::To(
             [renderer, blendShapeIndex] {
               const engine::SkinnedMeshRenderer* r = renderer.Get();
               // Once the renderer is gone, reads give 0 and writes do nothing, so the tween can
               // simply run out.
               return r != nullptr ? r->GetBlendShapeWeight(blendShapeIndex) : 0.0f;
             },
             [renderer, blendShapeIndex](float weight) {
               if (engine::SkinnedMeshRenderer* r = renderer.Get())
                 r->SetBlendShapeWeight(blendShapeIndex, weight);
             },
             target, duration)
      .SetId(&skinnedMeshRenderer);
}

}  // namespace vorn
