/*
 * Derives a swap interval from the two rates, then turns each frame's end time into a wait.
 * Presented vsync frames wait zero until a run of early ones switches pacing to deadlines.
 */
#include "engine/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(int targetFrameRate, int refreshRate)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, targetFrameRate)))) {
  if (refreshRate <= 0 || targetFrameRate <= 0) return;
  const double ratio = static_cast<double>(refreshRate) / targetFrameRate;
  const double whole = std::round(ratio);
  // 144 Hz at target 60 gives 2.4, off 2 by more than the 0.04 allowed, so the interval stays 0.
  if (whole >= 1 && std::abs(ratio - whole) <= REFRESH_TOLERANCE * whole)
    swapInterval_ = static_cast<int>(whole);
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now, bool presented) {
  if (!started_) {
    started_ = true;
    deadline_ = now;
    // Backdated one period so the first frame does not count as early.
    lastFrame_ = now - period_;
  }
  if (vsync_ && !presented) {
    lastFrame_ = std::max(lastFrame_ + period_, now);
    return lastFrame_ - now;
  }
  if (vsync_) {
    earlyFrames_ = now - lastFrame_ < period_ * EARLY_SHARE ? earlyFrames_ + 1 : 0;
    lastFrame_ = now;
    if (earlyFrames_ < EARLY_FRAMES_BEFORE_SLEEPING) return Clock::duration::zero();
    vsync_ = false;
    // Vsync frames never advance the deadline, so a stale one would cost the first sleep.
    deadline_ = now;
  }
  deadline_ += period_;
  if (deadline_ < now) deadline_ = now;
  return deadline_ - now;
}

}  // namespace engine
