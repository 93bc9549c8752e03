#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PublishingService.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ReviewService.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Runtime::Install() {
  // Catalogue loads finish before the per-frame hooks that wait for them.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] { AssetCatalogue::AdvanceOperations(); });
  // Platform services deliver their completions on the main thread, once per frame.
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [] {
    ReviewService::Current().Update();
    PublishingService::Current().Update();
  });
  // Sound runs on real time: it does not slow down or stop with the time scale.
  FrameLoop::AddPhaseHandler(LoopPhase::EndOfFrame,
                             [] { Audio::Advance(Time::UnscaledDeltaTime()); });
}

void Runtime::Reset() {
  PoolManager::Reset();
  SceneManager::Reset();
  Audio::Reset();
  AssetCatalogue::Reset();
  Lifecycle::Reset();
  FrameLoop::Reset();
  Application::Reset();
  Device::Reset();
  QualitySettings::Reset();
  Log::SetFilter(LogLevel::Info);
}

}  // namespace engine
