#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

// The component as a T, or null, as dynamic_cast finds it. A final class has no subclasses, so
// comparing the dynamic type finds the same without walking the class graph.
template <class T>
[[nodiscard]] T* ComponentCast(Component& component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
  } else {
    return dynamic_cast<T*>(&component);
  }
}

}  // namespace engine
