#pragma once
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Object.h"

namespace engine {

// Dereferencing a Ref whose target is gone (or was never set): a bug in the caller, reported with
// the type instead of a null read.
class DeadRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type);

// A checked reference to a scene object: reads as empty once the target is destroyed.
// The only kind of reference that may be kept across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), id_(HandleOf(target)) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  [[nodiscard]] T* Get() const noexcept {
    return HandleTable::Resolve(id_) != nullptr ? target_ : nullptr;
  }
  // Throw DeadRefError when the target is gone; test with Get() or bool first where that may be.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = Get();
    if (target == nullptr) ThrowDeadRef(typeid(T));
    return *target;
  }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  void Reset() noexcept { *this = Ref(); }

  // Same target, whether or not it is still alive.
  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

 private:
  // Interfaces are not objects themselves: reach the object that implements them.
  static HandleId HandleOf(T* target) {
    if (target == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return target->Handle();
    } else {
      const Object* object = dynamic_cast<const Object*>(target);
      return object ? object->Handle() : HandleId{};
    }
  }

  T* target_ = nullptr;
  HandleId id_;
};

}  // namespace engine
