#pragma once

#include "engine/routine/Routines.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Changes the game's time scale, optionally only for a while.
class TimeScaleSystem final : public BaseSystem<TimeScaleSystem> {
 public:
  void SetTimeScale(float timeScale);
  // Slows to `slowScale` and returns to 1 after `delay` seconds of real time; a second call
  // replaces the pending return.
  void SetSlower(float slowScale, float delay);

 private:
  static engine::Routine RestoreAfter(TimeScaleSystem& self, float delay);

  engine::RoutineHandle slowCoroutine;
};

}  // namespace vorn
