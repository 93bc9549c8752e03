#pragma once
#include <functional>

namespace engine {

// Points in the frame where other facilities plug in, in the order they run.
enum class LoopPhase {
  PhysicsStep,  // after the fixed-update hooks of each physics step
  Input,        // before first-frame and per-frame hooks
  Routines,     // after the per-frame hooks
  Tweens,       // after routines, before the late hooks
  Render,       // after the late hooks
  EndOfFrame,   // after rendering, before deferred destruction
  Count
};

// One frame:
//   time advances -> asynchronous scene operations -> fixed steps (fixed-update hooks, then
//   PhysicsStep handlers, as many as the scaled time calls for) -> Input -> first-frame hooks ->
//   per-frame hooks -> Routines -> Tweens -> late hooks -> Render -> EndOfFrame -> deferred
//   destruction.
class FrameLoop {
 public:
  // Longer frames are cut to this, so a stall does not turn into a burst of physics steps.
  static constexpr float MAX_DELTA = 1.0f / 3.0f;
  static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

  static void Step(float unscaledDelta);
  // Headless driving: `frames` frames of `delta` seconds each.
  static void RunFrames(int frames, float delta = 1.0f / 60.0f);
  // Runs frames until `done` holds or `maxFrames` ran; true if it held.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames,
                       float delta = 1.0f / 60.0f);

  static int AddPhaseHandler(LoopPhase phase, std::function<void()> handler);
  static void RemovePhaseHandler(int id);

  // The application went to the background (true) or came back (false).
  static void SendApplicationPause(bool paused);
  // Quit hooks run on every live component; scenes are torn down by whoever owns the run.
  static void Quit();
  [[nodiscard]] static bool IsQuitting() noexcept;
};

}  // namespace engine
