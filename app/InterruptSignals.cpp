/*
 * Swaps one handler in for each signal in SIGNALS, keeps the previous actions and puts them back
 * on destruction. The handler only stores the signal number; Received and RaiseAgain read it later
 * in ordinary code.
 */
#include "InterruptSignals.h"

#include <iterator>

namespace vorn::app {
namespace {

// A type a signal handler may write; volatile makes each poll read it again.
volatile std::sig_atomic_t received = 0;

extern "C" void Remember(int signal) { received = signal; }

}  // namespace

InterruptSignals::InterruptSignals() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &action, &previous[i]);
}

InterruptSignals::~InterruptSignals() {
  for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &previous[i], nullptr);
}

int InterruptSignals::Received() noexcept { return received; }

void InterruptSignals::RaiseAgain() {
  const int signal = received;
  if (signal == 0) return;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  // Must come before the raise, or Remember would just catch the signal again.
  sigaction(signal, &fallback, nullptr);
  std::raise(signal);
}

}  // namespace vorn::app
