/*
 * Stores one weight per blend shape, all starting at zero, and checks the index on each read or
 * write.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
void CheckIndex(int index, std::size_t count) {
  // With 3 shapes, 0 to 2 pass while -1 and 3 throw; with none, every index throws.
  if (index < 0 || static_cast<std::size_t>(index) >= count)
    throw std::out_of_range("blend shape " + std::to_string(index) + " of " +
                            std::to_string(count));
}
}  // namespace

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge vector
// size.
SkinnedMeshRenderer::SkinnedMeshRenderer(int blendShapeCount, const Mesh& mesh,
                                         std::vector<MaterialPtr> materials)
    : MeshRenderer(mesh, std::move(materials)),
      weights_(static_cast<std::size_t>(std::max(0, blendShapeCount)), 0.0f) {}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  CheckIndex(index, weights_.size());
  return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  CheckIndex(index, weights_.size());
  weights_[static_cast<std::size_t>(index)] = weight;
}

}  // namespace engine
