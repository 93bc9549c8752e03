#pragma once

#include <array>

namespace engine {

// Picks how many drawing pixels per layout pixel a frame can afford, from the intervals between
// frames. Frames are judged against the display's own frame interval: a frame that takes more
// than SLOW_FACTOR display frames missed the display. When most of a window of frames missed it,
// the ratio goes one step down; after a run of windows in which almost none did, it goes one
// step up again, towards the device's own ratio. A step up that had to be taken back doubles the
// run needed before the next one, so the ratio settles instead of swinging.
class PixelRatioGovernor {
 public:
  static constexpr double STEP = 0.25;
  static constexpr double MIN_RATIO = 1;
  static constexpr double SLOW_FACTOR = 1.35;
  // Longer gaps are a hidden page or a stall, not the drawing's cost.
  static constexpr double STALL_MS = 250;
  static constexpr int WINDOW_FRAMES = 60;
  static constexpr int SLOW_FRAMES_TO_LOWER = 45;
  static constexpr int SLOW_FRAMES_TO_RAISE = 3;
  static constexpr int GOOD_WINDOWS_TO_RAISE = 4;
  static constexpr int MAX_GOOD_WINDOWS_TO_RAISE = 64;

  // `deviceRatio` clamped to [MIN_RATIO, maxRatio] is where it starts and the most it goes up to.
  PixelRatioGovernor(double deviceRatio, double maxRatio);

  [[nodiscard]] double Ratio() const noexcept { return ratio_; }
  // The display's own frame interval (the page measures it while the game is not drawing).
  void SetDisplayFrameMs(double milliseconds);
  // The device's ratio changed (another screen, a zoom); the ratio follows at once.
  void SetDeviceRatio(double deviceRatio);
  // One frame interval; true when Ratio() changed.
  bool ReportFrameInterval(double milliseconds);

 private:
  [[nodiscard]] double Ceiling() const noexcept;

  double deviceRatio_;
  double maxRatio_;
  double ratio_;
  double displayFrameMs_ = 1000.0 / 60;
  int windowFrames_ = 0;
  int slowFrames_ = 0;
  int goodWindows_ = 0;
  int goodWindowsToRaise_ = GOOD_WINDOWS_TO_RAISE;
  // Whether the last change was a step up, and no window has judged it since.
  bool justRaised_ = false;
};

}  // namespace engine
