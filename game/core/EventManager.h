#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/context/Context.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventHandler.h"

namespace vorn {

// The synchronous event bus. Every event type has its own handler list, reached through the type
// itself. A send calls every handler registered for exactly the static type it is given, at once,
// from the most recently registered to the first, reading the live list at each step:
//   - a handler registered during a dispatch is first called by the next send;
//   - a handler removed during a dispatch (itself or one that has not run yet) is skipped; every
//     other handler still runs exactly once;
//   - a send from inside a handler runs to completion before the outer dispatch goes on;
//   - an exception from a handler ends that dispatch and reaches the sender.
// Registering twice, removing what is not registered and sending to nobody do nothing. The lists
// belong to the current engine context: each run (and each thread's game) has its own bus.
class EventConnection;

class EventManager {
 public:
  template <Event E>
  class EventHandlers;

  template <Event E>
  static void RegisterHandler(EventHandler<E> handler) {
    EventHandlers<E>::Instance().Register(handler);
  }

  template <Event E>
  static void UnregisterHandler(EventHandler<E> handler) {
    EventHandlers<E>::Instance().Unregister(handler);
  }

  template <Event E>
  static void Send(const E& eventData) {
    EventHandlers<E>::Instance().Handle(eventData);
  }

  // `EventManager::Register<&LevelSystem::OnGameWon>(*this)`; the event type is the one the
  // method takes.
  template <auto Method, class R>
  static void Register(R& receiver) {
    RegisterHandler(EventHandler<HandlerEventOf<Method>>::template Bind<Method>(receiver));
  }

  template <auto Method, class R>
  static void Unregister(R& receiver) {
    UnregisterHandler(EventHandler<HandlerEventOf<Method>>::template Bind<Method>(receiver));
  }

  // Registers like Register and hands back the registration: it ends when the connection does,
  // so a connection kept as a member of a component ends with the component.
  template <auto Method, class R>
  [[nodiscard]] static EventConnection Connect(R& receiver);

  // Handlers registered over all event types of the current context (leak checks of long runs).
  [[nodiscard]] static std::size_t HandlerCount() { return Total().count; }

 private:
  struct HandlerTotal {
    std::size_t count = 0;
  };
  [[nodiscard]] static HandlerTotal& Total() {
    return engine::Context::Current().Get<HandlerTotal>();
  }
};

// One handler's registration, ended by the destructor or by Disconnect. Move-only. It ends only
// in the run (engine context) it was made in, if that is still current.
class EventConnection {
 public:
  EventConnection() = default;
  template <Event E>
  explicit EventConnection(EventHandler<E> handler)
      : disconnect_([handler] { EventManager::UnregisterHandler(handler); }),
        context_(engine::Context::Current().Serial()) {}
  EventConnection(EventConnection&& other) noexcept
      : disconnect_(std::exchange(other.disconnect_, nullptr)), context_(other.context_) {}
  EventConnection& operator=(EventConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
      context_ = other.context_;
    }
    return *this;
  }
  ~EventConnection() { Disconnect(); }

  void Disconnect() {
    if (disconnect_ && engine::Context::IsCurrent(context_)) disconnect_();
    disconnect_ = nullptr;
  }
  [[nodiscard]] bool IsConnected() const noexcept { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
  std::uint64_t context_ = 0;
};

template <auto Method, class R>
EventConnection EventManager::Connect(R& receiver) {
  const auto handler = EventHandler<HandlerEventOf<Method>>::template Bind<Method>(receiver);
  RegisterHandler(handler);
  return EventConnection(handler);
}

// The handler list of one event type in one engine context.
template <Event E>
class EventManager::EventHandlers {
 public:
  [[nodiscard]] static EventHandlers& Instance() {
    return engine::Context::Current().Get<EventHandlers>();
  }

  void Register(EventHandler<E> handler) {
    if (!handler.IsBound() || Contains(handler)) return;
    handlers.push_back(handler);
    ++Total().count;
  }

  void Unregister(EventHandler<E> handler) {
    if (!handler.IsBound()) return;
    const auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return;
    --Total().count;
    if (dispatchDepth > 0) {
      // Positions must not move under a running dispatch: leave a gap it skips.
      *it = EventHandler<E>();
      ++gaps;
    } else {
      handlers.erase(it);
    }
  }

  void Handle(const E& eventData) {
    const Dispatch dispatch(*this);
    for (std::size_t i = handlers.size(); i-- > 0;) {
      // A copy: the handler may append to the list and move its storage.
      const EventHandler<E> handler = handlers[i];
      if (handler.IsBound()) handler(eventData);
    }
  }

  [[nodiscard]] bool Contains(EventHandler<E> handler) const {
    return handler.IsBound() &&
           std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
  }

  // Registered handlers, not counting gaps.
  [[nodiscard]] std::size_t Count() const noexcept { return handlers.size() - gaps; }

 private:
  // Marks a running dispatch; the outermost one closes the gaps when it ends, also when a
  // handler throws.
  class Dispatch {
   public:
    explicit Dispatch(EventHandlers& owner) noexcept : list(owner) { ++list.dispatchDepth; }
    ~Dispatch() {
      if (--list.dispatchDepth == 0 && list.gaps > 0) list.CloseGaps();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    EventHandlers& list;
  };

  void CloseGaps() noexcept {
    std::erase_if(handlers, [](const EventHandler<E>& h) { return !h.IsBound(); });
    gaps = 0;
  }

  std::vector<EventHandler<E>> handlers;
  std::size_t gaps = 0;
  int dispatchDepth = 0;
};

}  // namespace vorn
