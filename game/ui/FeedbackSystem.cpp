/*
 * Finds the canvas that feedbacks go onto when the caller names none.
 */
#include "game/ui/FeedbackSystem.h"

#include "engine/platform/Log.h"
#include "game/ui/StaticMainCanvas.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

engine::Canvas* FeedbackSystem::Canvas() {
  if (!canvas) {
    const WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
    const StaticMainCanvas* main = windows != nullptr ? windows->Get<StaticMainCanvas>() : nullptr;
    // Nothing is cached until a main canvas exists, so an early call returning null is simply
    // retried by the next.
    if (main != nullptr) canvas = main->GetCanvas();
  }
  return canvas.Get();
}

void FeedbackSystem::LogMissingTemplate() { engine::Log::Error(MISSING_TEMPLATE_ERROR); }

}  // namespace vorn
