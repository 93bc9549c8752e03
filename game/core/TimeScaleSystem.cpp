/*
 * Sets the engine's time scale, with a routine that ends a temporary slowdown.
 */
#include "game/core/TimeScaleSystem.h"

#include "engine/loop/Time.h"

namespace vorn {

void TimeScaleSystem::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
  // Otherwise the earlier wait would end this slowdown early: calls of 5 seconds at 0 and 4 would
  // restore at 5.
  engine::StopRoutine(slowCoroutine);
  SetTimeScale(slowScale);
  slowCoroutine = engine::StartRoutine(*this, RestoreAfter(*this, delay));
}

engine::Routine TimeScaleSystem::RestoreAfter(TimeScaleSystem& self, float delay) {
  co_await engine::WaitForSecondsRealtime(delay);
  self.SetTimeScale(1.0f);
}

}  // namespace vorn
