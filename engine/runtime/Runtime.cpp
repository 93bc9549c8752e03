#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PublishingService.h"
#include "engine/platform/ReviewService.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

Runtime::Runtime()
    : context_(std::make_unique<Context>()), previous_(Context::MakeCurrent(context_.get())) {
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

Runtime::~Runtime() {
  Context::MakeCurrent(context_.get());
  // What is destroyed from here on counts as a shutdown: systems save nothing.
  context_->BeginTeardown();
  // Routine frames unwind while the objects they refer to still exist; then the scenes go, while
  // every facility their components unregister from is still there; then the rest.
  RoutineScheduler::Reset();
  SceneManager::Reset();
  context_.reset();
  Context::MakeCurrent(previous_);
}

}  // namespace engine
