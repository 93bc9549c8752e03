#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/context/Context.h"
#include "engine/loop/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Handler {
  int id;
  std::function<void()> call;
};

struct State {
  std::array<std::vector<Handler>, static_cast<std::size_t>(LoopPhase::Count)> phases;
  double fixedAccumulator = 0;
  int nextId = 1;
  bool quitting = false;
};

State& S() { return Context::Current().Get<State>(); }

void RunPhase(LoopPhase phase) {
  // A snapshot: handlers may add or remove handlers while they run.
  const auto handlers = S().phases[static_cast<std::size_t>(phase)];
  for (const Handler& h : handlers) h.call();
}

}  // namespace

void FrameLoop::Step(float unscaledDelta) {
  Time::State& t = Time::S();
  State& s = S();
  const float real = std::clamp(unscaledDelta, 0.0f, MAX_DELTA);
  ++t.frameCount;
  t.unscaledDeltaTime = real;
  t.deltaTime = real * t.timeScale;
  t.unscaledTime += real;
  t.time += t.deltaTime;

  SceneManager::AdvanceOperations();

  s.fixedAccumulator += t.deltaTime;
  for (int steps = 0; s.fixedAccumulator >= t.fixedDeltaTime; ++steps) {
    if (steps == MAX_FIXED_STEPS_PER_FRAME) {
      s.fixedAccumulator = 0;
      break;
    }
    s.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedStep = true;
    Lifecycle::CallFixedUpdate();
    RunPhase(LoopPhase::PhysicsStep);
    t.inFixedStep = false;
  }

  RunPhase(LoopPhase::Input);
  Lifecycle::RunPendingStarts();
  Lifecycle::CallUpdate();
  RunPhase(LoopPhase::Routines);
  RunPhase(LoopPhase::Tweens);
  Lifecycle::CallLateUpdate();
  RunPhase(LoopPhase::Render);
  RunPhase(LoopPhase::EndOfFrame);
  Lifecycle::FlushDestroyed();
}

void FrameLoop::RunFrames(int frames, float delta) {
  for (int i = 0; i < frames; ++i) Step(delta);
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, int maxFrames, float delta) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(delta);
  }
  return done();
}

int FrameLoop::AddPhaseHandler(LoopPhase phase, std::function<void()> handler) {
  State& s = S();
  s.phases[static_cast<std::size_t>(phase)].push_back({s.nextId, std::move(handler)});
  return s.nextId++;
}

void FrameLoop::RemovePhaseHandler(int id) {
  for (auto& handlers : S().phases)
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [id](const Handler& h) { return h.id == id; }),
                   handlers.end());
}

void FrameLoop::SendApplicationPause(bool paused) { Lifecycle::SendApplicationPause(paused); }

void FrameLoop::Quit() {
  if (S().quitting) return;
  S().quitting = true;
  Lifecycle::SendApplicationQuit();
}

bool FrameLoop::IsQuitting() noexcept { return S().quitting; }

}  // namespace engine
