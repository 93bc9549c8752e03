#pragma once
#include <cstdint>

namespace engine {

// Names one started routine. Copyable and cheap; a default handle names nothing. Stays safe to
// use after the routine has ended: it then simply reads as not running.
class RoutineHandle {
 public:
  RoutineHandle() noexcept = default;

  // Started, not finished, not stopped, and its owner (if any) alive and not deactivated since.
  [[nodiscard]] bool IsRunning() const noexcept;

  friend bool operator==(RoutineHandle, RoutineHandle) noexcept = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t slot, std::uint64_t id) noexcept : slot_(slot), id_(id) {}

  std::uint32_t slot_ = 0;
  std::uint64_t id_ = 0;  // 0: names nothing
};

}  // namespace engine
