#include "FrameShooter.h"

#include "engine/render/RenderFrame.h"

namespace vorn::app {

std::unique_ptr<FrameShooter> FrameShooter::Open(std::string& error) {
  std::unique_ptr<FrameShooter> shooter(new FrameShooter());
  shooter->context = OffscreenGlContext::Open(error);
  if (!shooter->context) return nullptr;
  engine::GlRenderer::Options options;
  options.offscreen = true;
  shooter->renderer =
      engine::GlRenderer::Create(&OffscreenGlContext::ProcAddress, std::move(options), error);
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
