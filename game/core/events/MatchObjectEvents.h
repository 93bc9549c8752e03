/*
 * Reports what happens to match objects in two styles. The select and position-reset events carry
 * a checked reference and are returned by Create for the caller to send, as is the state-complete
 * event, which carries nothing; the passive-select event is sent inside its Create, which returns
 * nothing.
 */
#pragma once

#include "engine/scene/Ref.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventManager.h"

namespace vorn {

class MatchObject;

// Events about one car's match object, which may be gone by the time a kept event is read.
template <class Self>
class MatchObjectEvent : public CustomEvent {
 public:
  // Self is default-built first, which its friend line allows, and the reference is filled in
  // afterwards.
  [[nodiscard]] static Self Create(engine::Ref<MatchObject> matchObject) noexcept {
    Self event;
    static_cast<MatchObjectEvent&>(event).matchObject = matchObject;
    return event;
  }

  // Looked up on each call and null once the object is gone, so check the result before use.
  [[nodiscard]] MatchObject* GetMatchObject() const noexcept { return matchObject.Get(); }

 protected:
  MatchObjectEvent() = default;

 private:
  engine::Ref<MatchObject> matchObject;
};

class MatchObjectSelectEvent final : public MatchObjectEvent<MatchObjectSelectEvent> {
  friend MatchObjectEvent;
  MatchObjectSelectEvent() = default;
};

class MatchObjectPositionResetEvent final : public MatchObjectEvent<MatchObjectPositionResetEvent> {
  friend MatchObjectEvent;
  MatchObjectPositionResetEvent() = default;
};

// Sends itself.
class MatchObjectPassiveSelectEvent final : public CustomEvent {
 public:
  static void Create() { EventManager::Send(MatchObjectPassiveSelectEvent()); }

 private:
  MatchObjectPassiveSelectEvent() = default;
};

class MatchStateCompleteEvent final : public CustomEvent {
 public:
  [[nodiscard]] static MatchStateCompleteEvent Create() noexcept {
    return MatchStateCompleteEvent();
  }

 private:
  MatchStateCompleteEvent() = default;
};

}  // namespace vorn
