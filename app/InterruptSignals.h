#pragma once

#include <csignal>

namespace vorn::app {

// While alive, turns SIGINT, SIGTERM, SIGHUP and SIGQUIT into a flag that long runs poll, so
// that they stop at the next frame and clean up (a scratch data folder) on the way out;
// afterwards `RaiseAgain` ends the process by the same signal, as if it had not been caught.
// Signals are process-wide, so the flag is too; one object at a time.
class InterruptSignals {
 public:
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  // The signal received since construction, 0 for none.
  [[nodiscard]] static int Received() noexcept;
  // Restores the default action and raises the received signal again; nothing if none came.
  void RaiseAgain();

 private:
  static constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction previous[sizeof SIGNALS / sizeof SIGNALS[0]]{};
};

}  // namespace vorn::app
