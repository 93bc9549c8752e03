#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

// A prefab: a named builder plus the class of its root component. What the root is can be asked
// without building anything; Instantiate builds a fresh copy, and the creation hooks of all it
// built run once the whole copy exists, in hook order.
class Template {
 public:
  Template() = default;

  // `build` receives the fresh root object and returns its root component.
  template <class Root>
  static Template Of(std::string name, std::function<Root&(GameObject&)> build) {
    Template t;
    t.id_ = NextId();
    t.name_ = std::move(name);
    t.build_ = [build = std::move(build)](GameObject& root) -> Component& { return build(root); };
    t.throwRoot_ = [] { throw static_cast<Root*>(nullptr); };
    return t;
  }

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(build_); }
  // Identifies the template across copies (pools key on it); 0 for an empty template.
  [[nodiscard]] std::uint64_t Id() const noexcept { return id_; }

  // True when the root component is a T (its class, a base class or an interface).
  template <class T>
  [[nodiscard]] bool RootIs() const {
    if (!throwRoot_) return false;
    // A thrown pointer is caught by a handler for any public base: the language answers
    // "is Root derived from T" for us without an instance.
    try {
      throwRoot_();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  Component& Instantiate(Transform* parent = nullptr) const;
  Component& Instantiate(const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr) const;
  template <class T>
  T& Instantiate(Transform* parent = nullptr) const {
    return dynamic_cast<T&>(Instantiate(parent));
  }
  template <class T>
  T& Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const {
    return dynamic_cast<T&>(Instantiate(position, rotation, parent));
  }

 private:
  static std::uint64_t NextId() noexcept;

  std::uint64_t id_ = 0;
  std::string name_;
  std::function<Component&(GameObject&)> build_;
  std::function<void()> throwRoot_;
};

}  // namespace engine
