#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Owns the active renderer (a NullRenderer until a back end sets one) and drives it once per
// frame in the render phase.
class RenderSystem {
 public:
  // A null renderer puts the NullRenderer back.
  static void SetRenderer(std::unique_ptr<Renderer> renderer);
  [[nodiscard]] static Renderer& Current();
  // One BeginFrame / Draw / EndFrame with the scene as it is now.
  static void RenderNow();

  static void Install();
};

}  // namespace engine
