#pragma once

#include <chrono>

namespace engine {

// When the next frame may start, at a target frame rate. With a swap interval the display's
// vertical blank paces the frames; without one the pacer sleeps to each frame's deadline.
// Deadlines follow a fixed grid, so the rate does not drift; a frame that ends past its
// successor's deadline restarts the grid instead of rushing frames to catch up. A swap that does
// not block (some drivers accept a swap interval and ignore it) shows as frames arriving early;
// after EARLY_FRAMES_BEFORE_SLEEPING of them in a row the pacer sleeps instead.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `refreshRate` is the display's in Hz (0: unknown).
  FramePacer(int targetFrameRate, int refreshRate);

  // Swap interval to ask the window for: 1 (or 2, 3...) when the display refreshes at a whole
  // multiple of the target rate, else 0 and the pacer sleeps.
  [[nodiscard]] int SwapInterval() const noexcept { return swapInterval_; }
  // Tells the pacer whether the window accepted the swap interval.
  void SetVsyncActive(bool active) noexcept { vsync_ = active && swapInterval_ > 0; }
  // Whether the swap paces the frames (false once it proved not to block).
  [[nodiscard]] bool PacedBySwap() const noexcept { return vsync_; }
  [[nodiscard]] Clock::duration Period() const noexcept { return period_; }

  // Call after each frame; returns how long to wait before the next frame starts. A frame the
  // renderer left unpresented (nothing changed) had no swap to wait for it: under vsync the
  // pacer then sleeps out its slot, and it does not count as a swap that failed to block.
  [[nodiscard]] Clock::duration WaitAfterFrame(Clock::time_point now, bool presented = true);

  // Forgets the grid (after the loop was paused).
  void Restart() noexcept { started_ = false; }

  // Refresh rates within this share of a multiple of the target count as that multiple.
  static constexpr double REFRESH_TOLERANCE = 0.02;
  // A vsynced frame shorter than this share of a period came early.
  static constexpr double EARLY_SHARE = 0.8;
  static constexpr int EARLY_FRAMES_BEFORE_SLEEPING = 30;

 private:
  Clock::duration period_;
  int swapInterval_ = 0;
  bool vsync_ = false;
  bool started_ = false;
  int earlyFrames_ = 0;
  Clock::time_point deadline_{};
  Clock::time_point lastFrame_{};
};

}  // namespace engine
