#include "engine/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(int targetFrameRate, int refreshRate)
    : period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, targetFrameRate)))) {
  if (refreshRate <= 0 || targetFrameRate <= 0) return;
  const double ratio = static_cast<double>(refreshRate) / targetFrameRate;
  const double whole = std::round(ratio);
  if (whole >= 1 && std::abs(ratio - whole) <= REFRESH_TOLERANCE * whole)
    swapInterval = static_cast<int>(whole);
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now) {
  if (!started) {
    started = true;
    deadline = now;
    lastFrame = now - period;
  }
  if (vsync) {
    earlyFrames = now - lastFrame < period * EARLY_SHARE ? earlyFrames + 1 : 0;
    lastFrame = now;
    if (earlyFrames < EARLY_FRAMES_BEFORE_SLEEPING) return Clock::duration::zero();
    vsync = false;
    deadline = now;
  }
  deadline += period;
  if (deadline < now) deadline = now;
  return deadline - now;
}

}  // namespace engine
