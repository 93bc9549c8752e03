#pragma once
#include "engine/render/RenderFrame.h"

namespace engine {

// A drawing back end. Once per frame, in the frame loop's render phase: BeginFrame, Draw with
// what the cameras see, EndFrame (which presents).
class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  virtual void BeginFrame() = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  virtual void EndFrame() = 0;
  // Whether the last frame changed what is on screen; a renderer that leaves unchanged frames
  // undrawn says false for them, and the loop may then wait longer for the next one.
  [[nodiscard]] virtual bool LastFrameDrawn() const noexcept { return true; }
};

}  // namespace engine
