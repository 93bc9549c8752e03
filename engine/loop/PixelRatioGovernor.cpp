/*
 * Lowers the pixel ratio when frames come late and raises it again after a streak of good windows,
 * staying between MIN_RATIO and the ceiling. Frame intervals are counted in fixed windows, and a
 * report returns true when the ratio changed.
 */
#include "engine/loop/PixelRatioGovernor.h"

#include <algorithm>
#include <utility>

namespace engine {

// Raising maxRatio_ to at least MIN_RATIO keeps the bounds of the clamp in Ceiling in order.
PixelRatioGovernor::PixelRatioGovernor(double deviceRatio, double maxRatio)
    : deviceRatio_(deviceRatio), maxRatio_(std::max(MIN_RATIO, maxRatio)), ratio_(Ceiling()) {}

double PixelRatioGovernor::Ceiling() const noexcept {
  return std::clamp(deviceRatio_, MIN_RATIO, maxRatio_);
}

void PixelRatioGovernor::SetDisplayFrameMs(double milliseconds) {
  if (milliseconds > 0 && milliseconds < STALL_MS) displayFrameMs_ = milliseconds;
}

void PixelRatioGovernor::SetDeviceRatio(double deviceRatio) {
  deviceRatio_ = deviceRatio;
  ratio_ = std::min(ratio_, Ceiling());
}

bool PixelRatioGovernor::ReportFrameInterval(double milliseconds) {
  if (milliseconds > STALL_MS) return false;
  ++windowFrames_;
  if (milliseconds > displayFrameMs_ * SLOW_FACTOR) ++slowFrames_;
  if (windowFrames_ < WINDOW_FRAMES) return false;
  const int slow = slowFrames_;
  windowFrames_ = 0;
  slowFrames_ = 0;
  // The flag covers one full window: if the window after a raise is slow, the next raise needs
  // twice as many good windows, up to a limit.
  const bool wasJustRaised = std::exchange(justRaised_, false);
  if (slow >= SLOW_FRAMES_TO_LOWER) {
    goodWindows_ = 0;
    if (wasJustRaised)
      goodWindowsToRaise_ = std::min(goodWindowsToRaise_ * 2, MAX_GOOD_WINDOWS_TO_RAISE);
    if (ratio_ <= MIN_RATIO) return false;
    ratio_ = std::max(MIN_RATIO, ratio_ - STEP);
    return true;
  }
  if (slow > SLOW_FRAMES_TO_RAISE) {
    goodWindows_ = 0;
    return false;
  }
  if (++goodWindows_ < goodWindowsToRaise_ || ratio_ >= Ceiling()) return false;
  goodWindows_ = 0;
  ratio_ = std::min(Ceiling(), ratio_ + STEP);
  justRaised_ = true;
  return true;
}

}  // namespace engine
