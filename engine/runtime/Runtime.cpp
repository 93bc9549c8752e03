#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PublishingService.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ReviewService.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPointer.h"

namespace engine {

void Runtime::Install() {
  // Catalogue loads finish before the per-frame hooks that wait for them.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] { AssetCatalogue::AdvanceOperations(); });
  // Platform services deliver their completions on the main thread, once per frame.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] {
    ReviewService::Current().Update();
    PublishingService::Current().Update();
  });
  RoutineScheduler::Install();
  Touch::Install();
  RenderSystem::Install();
  // Sound runs on real time: it does not slow down or stop with the time scale.
  FrameLoop::AddPhaseHandler(LoopPhase::EndOfFrame,
                             [] { Audio::Advance(Time::UnscaledDeltaTime()); });
  Tweens::Install();
  Physics::Install();
}

void Runtime::Reset() {
  // Routine frames unwind while the objects they refer to still exist.
  RoutineScheduler::Reset();
  Touch::Reset();
  UiPointer::Reset();
  PoolManager::Reset();
  SceneManager::Reset();
  Audio::Reset();
  AssetCatalogue::Reset();
  Lifecycle::Reset();
  Tweens::Reset();
  Physics::Reset();
  FrameLoop::Reset();
  Application::Reset();
  Device::Reset();
  Screen::Reset();
  RenderSystem::Reset();
  QualitySettings::Reset();
  Log::SetFilter(LogLevel::Info);
}

}  // namespace engine
