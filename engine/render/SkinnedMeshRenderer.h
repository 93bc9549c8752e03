#pragma once
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose shape is bent by blend shapes, each with a weight (0..100 stretches one
// shape fully; larger weights extrapolate). The shape count is fixed when it is created.
class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  explicit SkinnedMeshRenderer(int blendShapeCount = 1, const Mesh& mesh = {},
                               std::vector<MaterialPtr> materials = {});

  [[nodiscard]] int BlendShapeCount() const noexcept { return static_cast<int>(weights_.size()); }
  // Throws std::out_of_range for an index outside 0..BlendShapeCount()-1.
  [[nodiscard]] float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

 private:
  std::vector<float> weights_;
};

}  // namespace engine
