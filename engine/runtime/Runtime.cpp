#include "engine/runtime/Runtime.h"

#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PublishingService.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ReviewService.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPointer.h"

namespace engine {

void Runtime::Install() {
  // Platform services deliver their completions on the main thread, once per frame.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] {
    ReviewService::Current().Update();
    PublishingService::Current().Update();
  });
  Touch::Install();
  RenderSystem::Install();
}

void Runtime::Reset() {
  Touch::Reset();
  UiPointer::Reset();
  SceneManager::Reset();
  Lifecycle::Reset();
  FrameLoop::Reset();
  Application::Reset();
  Device::Reset();
  Screen::Reset();
  RenderSystem::Reset();
  QualitySettings::Reset();
  Log::SetFilter(LogLevel::Info);
}

}  // namespace engine
