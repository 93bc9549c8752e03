#pragma once
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SingletonComponent.h"
#include "game/core/TypeName.h"

namespace vorn {

template <class T>
class BaseSystem;

// A second system registered under a type that already has one: a configuration error.
class DuplicateSystemError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The service registry: one system per concrete class, held for the whole process (the map does
// not depend on a Vorn component existing; the component only tells whether the application is
// shutting down). Entries are checked references, so a system destroyed without unregistering
// (during shutdown) reads as absent instead of dangling. Main thread only.
class Vorn final : public SingletonComponent<Vorn> {
 public:
  // Registers `service` as the system of T. Throws DuplicateSystemError if T already has a live
  // system; that registration stays.
  template <class T>
  static void AddSystem(T& service) {
    Add(typeid(T), service, TypeName<T>());
  }

  // The system of T; when none is registered, the first active T in the loaded scenes, or a new
  // one on a new object named after the type, is initialised first (so dependencies initialise
  // depth-first on first use). Null only if that component did not register.
  template <class T>
  requires std::derived_from<T, BaseSystem<T>>
  [[nodiscard]] static T* GetSystem() {
    if (engine::Component* registered = Find(typeid(T))) return static_cast<T*>(registered);
    T* system = engine::SceneManager::FindObjectOfType<T>();
    if (system == nullptr) system = &NewSystemObject(ShortTypeName<T>()).template AddComponent<T>();
    system->Init();
    return static_cast<T*>(Find(typeid(T)));
  }

  // Drops the entry of T if `service` is the registered system; true if it was. Another
  // component of the same type (a rejected duplicate) leaves the live registration alone.
  template <class T>
  static bool RemoveService(const T& service) {
    return Remove(typeid(T), service);
  }

  // True while `service` is the registered, live system of T.
  template <class T>
  [[nodiscard]] static bool IsRegistered(const T& service) {
    return Find(typeid(T)) == &static_cast<const engine::Component&>(service);
  }

  // Forgets every registration and the singleton state (tests).
  static void Reset();

 private:
  static engine::Component* Find(std::type_index type);
  static void Add(std::type_index type, engine::Component& service, std::string_view typeName);
  static bool Remove(std::type_index type, const engine::Component& service);
  // Systems created on demand go to the scene of the registry host, the start scene that is
  // never unloaded; without a host, to the scene new objects go to.
  static engine::GameObject& NewSystemObject(std::string_view name);
};

}  // namespace vorn
