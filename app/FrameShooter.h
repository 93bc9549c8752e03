#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/sdl/GlWindow.h"

namespace vorn::app {

// Draws the scene as it is now into an offscreen image with the real renderer, on a GL
// context of its own: screenshots, the rendering tests and the render benchmark.
class FrameShooter {
 public:
  // Null with the reason in `error` when there is no GL context or the renderer can't start.
  // `samples` per pixel smooth the edges (0: none).
  [[nodiscard]] static std::unique_ptr<FrameShooter> Open(std::string& error, int samples = 4);

  // One frame at the screen's size; RGBA, rows from the top.
  [[nodiscard]] std::vector<std::uint8_t> Shoot();
  [[nodiscard]] engine::GlRenderer& Renderer() noexcept { return *renderer; }

 private:
  FrameShooter() = default;
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

}  // namespace vorn::app
