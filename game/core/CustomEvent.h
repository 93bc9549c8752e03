#pragma once
#include <concepts>

namespace vorn {

// Base of every event record. Records are small values built by their type's static `Create`,
// handed to each handler by reference; a handler that wants to keep one copies it.
class CustomEvent {
 protected:
  CustomEvent() = default;
};

template <class E>
concept Event = std::derived_from<E, CustomEvent>;

}  // namespace vorn
