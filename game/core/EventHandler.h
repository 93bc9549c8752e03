#pragma once
#include <type_traits>

#include "game/core/CustomEvent.h"

namespace vorn {

namespace detail {

// What a handler method `void R::M(const E&)` (optionally const or noexcept) receives and from
// whom.
template <class Method>
struct HandlerMethod;

template <class R, class E>
struct HandlerMethod<void (R::*)(const E&)> {
  using Receiver = R;
  using EventType = E;
};
template <class R, class E>
struct HandlerMethod<void (R::*)(const E&) noexcept> : HandlerMethod<void (R::*)(const E&)> {};
template <class R, class E>
struct HandlerMethod<void (R::*)(const E&) const> {
  using Receiver = const R;
  using EventType = E;
};
template <class R, class E>
struct HandlerMethod<void (R::*)(const E&) const noexcept>
    : HandlerMethod<void (R::*)(const E&) const> {};

}  // namespace detail

// A handler of events of type E: a member function bound to one receiver, two pointers wide.
// Handlers built from the same receiver and method are equal, which is how a receiver finds its
// registration again to remove it. The receiver is not owned and must unregister before it dies.
template <Event E>
class EventHandler {
 public:
  EventHandler() = default;

  template <auto Method, class R>
  [[nodiscard]] static EventHandler Bind(R& receiver) noexcept {
    using Traits = detail::HandlerMethod<decltype(Method)>;
    using Receiver = typename Traits::Receiver;
    static_assert(std::is_same_v<typename Traits::EventType, E>,
                  "the method does not take this event type");
    Receiver& bound = receiver;
    return EventHandler(
        const_cast<void*>(static_cast<const void*>(&bound)),
        [](void* target, const E& event) { (static_cast<Receiver*>(target)->*Method)(event); });
  }

  void operator()(const E& event) const { thunk(receiver, event); }

  // False for a default-built handler (and for the gaps a removal leaves during a dispatch).
  [[nodiscard]] bool IsBound() const noexcept { return thunk != nullptr; }

  friend bool operator==(const EventHandler&, const EventHandler&) = default;

 private:
  using Thunk = void (*)(void*, const E&);

  EventHandler(void* target, Thunk call) noexcept : receiver(target), thunk(call) {}

  void* receiver = nullptr;
  Thunk thunk = nullptr;
};

// The event type a handler method takes.
template <auto Method>
using HandlerEventOf = typename detail::HandlerMethod<decltype(Method)>::EventType;

}  // namespace vorn
