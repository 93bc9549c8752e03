#pragma once
#include <optional>

#include "engine/routine/Cancellation.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "game/core/EventManager.h"

namespace vorn {

// Turns the next event of type E into an awaitable task:
//   EventAwaiter<LevelLoadedEvent> loaded;   // listens from here on
//   std::optional<LevelLoadedEvent> event = co_await loaded.AwaitPhase(token);
// Each event that arrives replaces the one kept before; the wait looks once per frame. The
// awaiter is the registered receiver, so it stays where it was built and must outlive the task.
template <Event E>
class EventAwaiter {
 public:
  EventAwaiter() { EventManager::Register<&EventAwaiter::OnEvent>(*this); }
  ~EventAwaiter() { EventManager::Unregister<&EventAwaiter::OnEvent>(*this); }
  EventAwaiter(const EventAwaiter&) = delete;
  EventAwaiter& operator=(const EventAwaiter&) = delete;

  // Completes with the kept event once one has arrived (and stops listening), or with none when
  // `token` is cancelled first: no cancellation error, and the awaiter keeps listening until it
  // is destroyed.
  engine::Task<std::optional<E>> AwaitPhase(engine::CancellationToken token = {}) {
    const auto triggered = [this] { return _hasTriggered; };
    bool cancelled = false;
    try {
      co_await engine::WaitUntil(triggered, token);
    } catch (const engine::OperationCancelled&) {
      cancelled = true;
    }
    if (cancelled) co_return std::nullopt;
    EventManager::Unregister<&EventAwaiter::OnEvent>(*this);
    co_return _eventToAwait;
  }

 private:
  void OnEvent(const E& event) {
    _eventToAwait.emplace(event);
    _hasTriggered = true;
  }

  std::optional<E> _eventToAwait;
  bool _hasTriggered = false;
};

}  // namespace vorn
