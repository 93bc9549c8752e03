#pragma once
#include "engine/context/Context.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/core/TypeName.h"

namespace vorn {

// A scene component of which one instance is accepted per type T (T derives from
// SingletonComponent<T>). The state is per T in the engine context and outlives the instance: once
// the instance is destroyed, the application quits or the run is torn down, the type counts as
// shutting down for the rest of the run. A context is used by one thread, so the accessor takes no
// lock.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  [[nodiscard]] static bool IsInitialized() { return S().isInitialized; }
  // An accepted instance is alive and the application is not shutting down.
  [[nodiscard]] static bool HasInstance() {
    return S().instance && !S().isShuttingDown && !engine::Context::Current().IsTearingDown();
  }

  // The instance, found in the loaded scenes or created (kept across scene changes) on first use;
  // null once the type is shutting down.
  [[nodiscard]] static T* Instance() {
    if (S().isShuttingDown) {
      engine::Log::Warning("Singleton Instance '{}' already destroyed. Returning null.",
                           TypeName<T>());
      return nullptr;
    }
    T* instance = S().instance.Get();
    if (instance == nullptr) return CreateInstance();
    InitializeOnce(*instance);
    return instance;
  }

 protected:
  SingletonComponent() = default;

  void OnCreate() override {
    T* self = static_cast<T*>(this);
    if (T* accepted = S().instance.Get(); accepted != nullptr && accepted != self) {
      engine::Log::Error("Another instance of '{}' already exists! Destroying self...",
                         TypeName<T>());
      engine::Object::DestroyImmediate(this);
      return;
    }
    S().instance = self;
    InitializeOnce(*self);
  }

  // Only the accepted instance shuts the type down: a rejected newcomer destroyed at creation
  // must not take the live instance with it.
  void OnDestroy() override {
    if (S().instance.Get() != static_cast<T*>(this)) return;
    S().isShuttingDown = true;
    S().isInitialized = false;
    DeInitialize();
  }

  void OnApplicationQuit() override {
    S().isShuttingDown = true;
    S().isInitialized = false;
  }

  virtual void Initialize() {}
  virtual void DeInitialize() {}

  // The accepted instance if it is alive, without creating one or warning.
  [[nodiscard]] static T* LiveInstance() { return S().instance.Get(); }

 private:
  struct State {
    engine::Ref<T> instance;
    bool isInitialized = false;
    bool isShuttingDown = false;
  };

  static void InitializeOnce(T& instance) {
    if (S().isInitialized) return;
    S().isInitialized = true;
    static_cast<SingletonComponent&>(instance).Initialize();
  }

  static T* CreateInstance() {
    T* instance = engine::SceneManager::FindObjectOfType<T>();
    if (instance == nullptr) {
      engine::GameObject& object = engine::GameObject::Create(std::string(ShortTypeName<T>()));
      instance = &object.AddComponent<T>();
      engine::SceneManager::KeepAcrossSceneChanges(object);
    }
    // A component found before its creation hook ran (its scene is still being built) is
    // accepted here; its own hook then sees itself as the instance.
    if (!S().instance) S().instance = instance;
    InitializeOnce(*S().instance.Get());
    return S().instance.Get();
  }

  static State& S() { return engine::Context::Current().Get<State>(); }
};

}  // namespace vorn
