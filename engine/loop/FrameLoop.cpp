/*
 * Drives one frame by advancing the clock, running a variable number of fixed steps, then calling
 * phase handlers and lifecycle hooks in a set order. The handlers, the fixed-step remainder and
 * the quit flag live in a State taken from the current Context, while the clock values are written
 * straight into Time's state. Time has to be advanced first, since the fixed steps and the
 * handlers after it read the new values.
 */
#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <array>
#include <memory>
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

using Handlers = std::vector<Handler>;

struct State {
  // Replaced, never changed in place: a running phase keeps the list it started with, as handlers
  // may add or remove handlers while they run, and a frame takes no copy of any list.
  std::array<std::shared_ptr<const Handlers>, static_cast<std::size_t>(LoopPhase::Count)> phases;
  // Scaled time not yet used up by fixed steps. With a fixed step of 0.02, a frame of 0.05 runs
  // two steps and leaves about 0.01 for the next frame.
  double fixedAccumulator = 0;
  int nextId = 1;
  bool quitting = false;
};

State& S() { return Context::Current().Get<State>(); }

// Holding the shared pointer keeps this list alive if a handler replaces it, so a handler removed
// during the phase is still called in this run.
void RunPhase(const State& s, LoopPhase phase) {
  const std::shared_ptr<const Handlers> handlers = s.phases[static_cast<std::size_t>(phase)];
  if (handlers == nullptr) return;
  for (const Handler& h : *handlers) h.call();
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
    // The remaining time is dropped rather than carried over, or slow frames would pile up ever
    // more steps. At time scale 1, a frame of 1/3 second with a step of 0.02 would call for 16
    // steps, but runs 8.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) {
      s.fixedAccumulator = 0;
      break;
    }
    s.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedStep = true;
    Lifecycle::CallFixedUpdate();
    RunPhase(s, LoopPhase::PhysicsStep);
    t.inFixedStep = false;
  }

  RunPhase(s, LoopPhase::Input);
  Lifecycle::RunPendingStarts();
  Lifecycle::CallUpdate();
  RunPhase(s, LoopPhase::Routines);
  RunPhase(s, LoopPhase::Tweens);
  Lifecycle::CallLateUpdate();
  RunPhase(s, LoopPhase::Render);
  RunPhase(s, LoopPhase::EndOfFrame);
  Lifecycle::FlushDestroyed();
}

void FrameLoop::RunFrames(int frames, float delta) {
  for (int i = 0; i < frames; ++i) Step(delta);
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, int maxFrames, float delta) {
  // The condition is tested before each frame and once more after the last, so it is checked even
  // when maxFrames is 0.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(delta);
  }
  return done();
}

int FrameLoop::AddPhaseHandler(LoopPhase phase, std::function<void()> handler) {
  State& s = S();
  auto& handlers = s.phases[static_cast<std::size_t>(phase)];
  auto grown = handlers ? std::make_shared<Handlers>(*handlers) : std::make_shared<Handlers>();
  grown->push_back({s.nextId, std::move(handler)});
  handlers = std::move(grown);
  return s.nextId++;
}

// Ids are unique across the phases, so the id alone finds the handler. An unknown id changes
// nothing, and lists without a match are not copied.
void FrameLoop::RemovePhaseHandler(int id) {
  const auto matches = [id](const Handler& h) { return h.id == id; };
  for (auto& handlers : S().phases) {
    if (handlers == nullptr || std::none_of(handlers->begin(), handlers->end(), matches)) continue;
    auto kept = std::make_shared<Handlers>(*handlers);
    kept->erase(std::remove_if(kept->begin(), kept->end(), matches), kept->end());
    handlers = std::move(kept);
  }
}

void FrameLoop::SendApplicationPause(bool paused) { Lifecycle::SendApplicationPause(paused); }

void FrameLoop::Quit() {
  if (S().quitting) return;
  // Set before the hooks run, so a hook that calls Quit again returns at once.
  S().quitting = true;
  Lifecycle::SendApplicationQuit();
}

bool FrameLoop::IsQuitting() noexcept { return S().quitting; }

}  // namespace engine
