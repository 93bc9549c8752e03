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

// What an interface is bound to: a system found through the registry, or a fixed object.
struct ServiceBinding {
  void* (*lookup)() = nullptr;
  void* instance = nullptr;
};

// A second system registered under a type that already has one: a configuration error.
class DuplicateSystemError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The registry: one system per concrete class, held for the whole run in the engine context (the
// map does not depend on a Vorn component existing; the component only tells whether the
// application is shutting down). Entries are checked references, so a system destroyed without
// unregistering (during shutdown) reads as absent instead of dangling. Main thread only.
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

  // Binds the interface I to the system S: Service<I>() then finds (or makes) S like
  // GetSystem<S>(). This is how a lower module reaches a system of a module above it.
  template <class I, class S>
  requires std::derived_from<S, I> && std::derived_from<S, BaseSystem<S>>
  static void InstallService() {
    Bind(typeid(I), {[]() -> void* { return static_cast<I*>(GetSystem<S>()); }, nullptr});
  }
  // Binds I to one object that outlives the binding (tests); returns the previous binding.
  template <class I>
  static ServiceBinding InstallService(I& service) {
    return Bind(typeid(I), {nullptr, &service});
  }
  template <class I>
  static void RestoreService(ServiceBinding previous) {
    Bind(typeid(I), previous);
  }

  // The service bound to I. With none bound: null, and an error in the log (once per type)
  // naming the interface and how to install it.
  template <class I>
  [[nodiscard]] static I* Service() {
    return static_cast<I*>(Lookup(typeid(I), TypeName<I>()));
  }

 private:
  static ServiceBinding Bind(std::type_index type, ServiceBinding binding);
  static void* Lookup(std::type_index type, std::string_view typeName);
  static engine::Component* Find(std::type_index type);
  static void Add(std::type_index type, engine::Component& service, std::string_view typeName);
  static bool Remove(std::type_index type, const engine::Component& service);
  // Systems created on demand go to the scene of the registry host, the start scene that is
  // never unloaded; without a host, to the scene new objects go to.
  static engine::GameObject& NewSystemObject(std::string_view name);
};

}  // namespace vorn
