/*
 * Gives read access to the clock that FrameLoop advances, kept in the current Context, and lets
 * callers set the time scale and the fixed step.
 */
#include "engine/loop/Time.h"

#include "engine/context/Context.h"
namespace engine {

Time::State& Time::S() noexcept { return Context::Current().Get<Time::State>(); }

float Time::DeltaTime() noexcept {
  const State& s = S();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() noexcept { return S().unscaledDeltaTime; }
double Time::TimeSinceStart() noexcept { return S().time; }
double Time::UnscaledTime() noexcept { return S().unscaledTime; }
float Time::TimeScale() noexcept { return S().timeScale; }
// Written so that NaN also ends up as 0.
void Time::SetTimeScale(float scale) noexcept { S().timeScale = scale > 0 ? scale : 0; }
float Time::FixedDeltaTime() noexcept { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) noexcept {
  // Zero, negative and NaN values leave the old step in place, because the loop in FrameLoop::Step
  // subtracts it to make progress.
  if (seconds > 0) S().fixedDeltaTime = seconds;
}
std::uint64_t Time::FrameCount() noexcept { return S().frameCount; }
bool Time::InFixedStep() noexcept { return S().inFixedStep; }

}  // namespace engine
