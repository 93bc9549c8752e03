#include "engine/runtime/Runtime.h"

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PublishingService.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ReviewService.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

void Runtime::Install() {
  // Platform services deliver their completions on the main thread, once per frame.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] {
    ReviewService::Current().Update();
    PublishingService::Current().Update();
  });
  Tweens::Install();
}

void Runtime::Reset() {
  SceneManager::Reset();
  Lifecycle::Reset();
  Tweens::Reset();
  FrameLoop::Reset();
  Application::Reset();
  Device::Reset();
  QualitySettings::Reset();
  Log::SetFilter(LogLevel::Info);
}

}  // namespace engine
