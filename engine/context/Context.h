#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {

// Using the engine on a thread where no engine context is current: a configuration error.
class NoContextError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Owns every piece of engine and game state of one run: each facility keeps its state as one
// object of its own type here, made on first use and destroyed with the context, the last made
// first. Nothing of a run lives outside its context, so two contexts (two games) can run side by
// side, each on its own thread. A context is used by one thread at a time: the thread it is
// current on (see engine::Runtime, which creates one and makes it current).
class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The state of type T, made (default-constructed) on first use.
  template <class T>
  [[nodiscard]] T& Get() {
    const std::size_t slot = SlotOf<T>();
    if (slot < slots_.size() && slots_[slot].object != nullptr)
      return *static_cast<T*>(slots_[slot].object);
    return *static_cast<T*>(
        Adopt(slot, new T(), [](void* object) { delete static_cast<T*>(object); }));
  }
  // The state of type T if it was made, else null; makes nothing.
  template <class T>
  [[nodiscard]] T* Find() const noexcept {
    const std::size_t slot = SlotOf<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot].object) : nullptr;
  }

  // Unique in the process, never reused: tells a context from a later one at the same address.
  [[nodiscard]] std::uint64_t Serial() const noexcept { return serial_; }
  // True when the context current on this thread is the one with `serial`.
  [[nodiscard]] static bool IsCurrent(std::uint64_t serial) noexcept {
    return current_ != nullptr && current_->serial_ == serial;
  }

  // Set while the owner tears the run down: what is destroyed then counts as a shutdown.
  [[nodiscard]] bool IsTearingDown() const noexcept { return tearingDown_; }
  void BeginTeardown() noexcept { tearingDown_ = true; }

  // The context current on this thread. Throws NoContextError when there is none.
  [[nodiscard]] static Context& Current() {
    if (current_ == nullptr) ThrowNoContext();
    return *current_;
  }
  [[nodiscard]] static Context* CurrentOrNull() noexcept { return current_; }
  // Makes `context` (may be null) current on this thread; returns the one current before.
  static Context* MakeCurrent(Context* context) noexcept;

 private:
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  // Slot numbers are per type and the same in every context. Given out during static
  // initialisation, before any context can exist, so a lookup reads a plain constant.
  template <class T>
  static std::size_t SlotOf() noexcept {
    return slotOf<T>;
  }
  static std::size_t NextSlot() noexcept;
  template <class T>
  static inline const std::size_t slotOf = NextSlot();
  [[noreturn]] static void ThrowNoContext();
  void* Adopt(std::size_t slot, void* object, void (*destroy)(void*));

  std::vector<Slot> slots_;
  std::vector<std::size_t> made_;  // slots in the order their state was made
  std::uint64_t serial_;
  bool tearingDown_ = false;

  static constinit thread_local Context* current_;
};

}  // namespace engine
