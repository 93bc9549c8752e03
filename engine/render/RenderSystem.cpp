/*
 * Keeps one renderer per context and hands it a freshly collected frame whenever the render phase
 * runs.
 */
#include "engine/render/RenderSystem.h"

#include "engine/context/Context.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {
struct ActiveRenderer {
  std::unique_ptr<Renderer> renderer = std::make_unique<NullRenderer>();
};

std::unique_ptr<Renderer>& Active() { return Context::Current().Get<ActiveRenderer>().renderer; }
}  // namespace

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  // Replacing null here lets Current dereference without a check.
  Active() = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

Renderer& RenderSystem::Current() { return *Active(); }

void RenderSystem::RenderNow() {
  // This reference is used for all three calls, so the renderer must stay installed until EndFrame
  // returns.
  Renderer& renderer = Current();
  renderer.BeginFrame();
  renderer.Draw(RenderFrame::Collect());
  renderer.EndFrame();
}

void RenderSystem::Install() {
  FrameLoop::AddPhaseHandler(LoopPhase::Render, [] { RenderNow(); });
}

}  // namespace engine
