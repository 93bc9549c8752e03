/*
 * Setting the first material creates that slot if needed and leaves later slots untouched.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

}  // namespace engine
