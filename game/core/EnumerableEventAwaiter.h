#pragma once
#include <optional>

#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "game/core/EventManager.h"

namespace vorn {

// The frame-stepped form of EventAwaiter, for routines:
//   EnumerableEventAwaiter<GameSceneLoadedEvent> loaded;
//   co_await loaded.AwaitPhase();
//   std::optional<GameSceneLoadedEvent> event = loaded.RetrieveData();
// Listens from construction until the wait ends, RetrieveData is called or it is destroyed; it
// is the registered receiver, so it stays where it was built and outlives the routine's wait.
template <Event E>
class EnumerableEventAwaiter {
 public:
  EnumerableEventAwaiter() { EventManager::Register<&EnumerableEventAwaiter::OnEvent>(*this); }
  ~EnumerableEventAwaiter() { StopListening(); }
  EnumerableEventAwaiter(const EnumerableEventAwaiter&) = delete;
  EnumerableEventAwaiter& operator=(const EnumerableEventAwaiter&) = delete;

  // Waits, looking once per frame, until an event has arrived; then stops listening.
  engine::Routine AwaitPhase() {
    const auto waiting = [this] { return !_hasTriggered; };
    co_await engine::WaitWhile(waiting);
    StopListening();
  }

  // Stops listening and hands over the kept event (none if nothing arrived yet).
  [[nodiscard]] std::optional<E> RetrieveData() {
    StopListening();
    return _eventToAwait;
  }

 private:
  void OnEvent(const E& event) {
    _eventToAwait.emplace(event);
    _hasTriggered = true;
  }

  void StopListening() { EventManager::Unregister<&EnumerableEventAwaiter::OnEvent>(*this); }

  std::optional<E> _eventToAwait;
  bool _hasTriggered = false;
};

}  // namespace vorn
