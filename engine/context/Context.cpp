/*
 * Keeps one run's state objects in numbered slots and destroys them newest first, while a
 * thread-local pointer tells which context the thread uses.
 */
#include "engine/context/Context.h"

#include <atomic>
#include <utility>

namespace engine {

constinit thread_local Context* Context::current_ = nullptr;

Context::Context()
    : serial_([] {
        static std::atomic<std::uint64_t> next{1};
        // Relaxed order is enough: the counter only has to give distinct numbers and publishes no
        // other data.
        return next.fetch_add(1, std::memory_order_relaxed);
      }()) {}

Context::~Context() {
  tearingDown_ = true;
  // A destructor may make state again (it looks something up); that state goes too.
  while (!made_.empty()) {
    const std::size_t slot = made_.back();
    made_.pop_back();
    // The slot is emptied before the object is destroyed, so a destructor that looks up its own
    // type finds no half-dead object; anything it makes is pushed to made_ and taken by a later
    // round.
    const Slot taken = std::exchange(slots_[slot], Slot{});
    taken.destroy(taken.object);
  }
}

Context* Context::MakeCurrent(Context* context) noexcept {
  return std::exchange(current_, context);
}

std::size_t Context::NextSlot() noexcept {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Context::ThrowNoContext() {
  throw NoContextError(
      "No engine context is current on this thread: create an engine::Runtime first (tests: "
      "derive the fixture from EngineTest).");
}

void* Context::Adopt(std::size_t slot, void* object, void (*destroy)(void*)) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  slots_[slot] = {object, destroy};
  made_.push_back(slot);
  return object;
}

}  // namespace engine
