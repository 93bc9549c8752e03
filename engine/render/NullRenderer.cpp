/*
 * Each Draw restarts the total, so a frame without views counts zero.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Draw(const RenderFrame& frame) {
  lastDrawCount_ = 0;
  for (const CameraView& view : frame.views)
    lastDrawCount_ += view.meshes.size() + view.labels.size() + view.effects.size();
}

}  // namespace engine
