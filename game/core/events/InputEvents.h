#pragma once

#include "game/core/CustomEvent.h"

namespace engine {
class Finger;
}

namespace vorn {

// Sent on the first accepted touch after a level load.
class FirstInputEvent final : public CustomEvent {
 public:
  [[nodiscard]] static FirstInputEvent Create() noexcept { return FirstInputEvent(); }

 private:
  FirstInputEvent() = default;
};

// A pointer or pan event: the touch library's record of the finger that caused it. The library
// owns its finger records; listeners read them during the dispatch.
template <class Self>
class FingerEvent : public CustomEvent {
 public:
  [[nodiscard]] static Self Create(const engine::Finger& finger) noexcept {
    Self event;
    static_cast<FingerEvent&>(event).finger = &finger;
    return event;
  }

  [[nodiscard]] const engine::Finger& GetFinger() const noexcept { return *finger; }

 protected:
  FingerEvent() = default;

 private:
  const engine::Finger* finger = nullptr;
};

class PointerDownEvent final : public FingerEvent<PointerDownEvent> {
  friend FingerEvent;
  PointerDownEvent() = default;
};

class PointerUpEvent final : public FingerEvent<PointerUpEvent> {
  friend FingerEvent;
  PointerUpEvent() = default;
};

class PointerTapEvent final : public FingerEvent<PointerTapEvent> {
  friend FingerEvent;
  PointerTapEvent() = default;
};

class PanBeganEvent final : public FingerEvent<PanBeganEvent> {
  friend FingerEvent;
  PanBeganEvent() = default;
};

class PanExecutingEvent final : public FingerEvent<PanExecutingEvent> {
  friend FingerEvent;
  PanExecutingEvent() = default;
};

class PanEndedEvent final : public FingerEvent<PanEndedEvent> {
  friend FingerEvent;
  PanEndedEvent() = default;
};

}  // namespace vorn
