/*
 * Open builds a hidden window for its GL context and an offscreen renderer on it; Shoot then
 * collects the current scene, draws it and reads the pixels back.
 */
#include "FrameShooter.h"

#include "engine/render/RenderFrame.h"

namespace vorn::app {

std::unique_ptr<FrameShooter> FrameShooter::Open(std::string& error, int samples) {
  std::unique_ptr<FrameShooter> shooter(new FrameShooter());
  engine::GlWindowOptions windowOptions;
  // The window only supplies the context, so its size doesn't limit the picture.
  windowOptions.size = {16, 16};
  windowOptions.hidden = true;
  windowOptions.vsync = false;
  shooter->window = engine::GlWindow::Open(windowOptions, error);
  if (!shooter->window) return nullptr;
  engine::GlRenderer::Options options;
  options.offscreen = true;
  options.samples = samples;
  // The renderer's loader refers to the window object that the shooter owns, not to a local.
  const engine::GlWindow& window = *shooter->window;
  shooter->renderer = engine::GlRenderer::Create(
      [&window](const char* name) { return window.ProcAddress(name); }, std::move(options), error);
  if (!shooter->renderer) return nullptr;
  return shooter;
}

std::vector<std::uint8_t> FrameShooter::Shoot() {
  renderer->BeginFrame();
  renderer->Draw(engine::RenderFrame::Collect());
  renderer->EndFrame();
  return renderer->ReadFrame();
}

}  // namespace vorn::app
