#pragma once

#include <map>
#include <typeindex>

#include "engine/context/Context.h"
#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// A pool controller the level loader can empty at once.
class IDespawnablePoolController {
 public:
  virtual void DespawnAll() = 0;

 protected:
  ~IDespawnablePoolController() = default;
};

// The enabled pool controllers, one per controller class, so that removing a level returns
// every pooled gameplay object.
class GamePlayPoolSystem final : public BaseSystem<GamePlayPoolSystem> {
 public:
  // Ignored while a controller of the same class is registered.
  void AddToPool(IDespawnablePoolController& poolManagerInstance);
  // Drops the registration of that object's class, whichever controller it is.
  void RemoveFromPool(const IDespawnablePoolController& poolManagerInstance);
  template <class T>
  [[nodiscard]] T* GetPoolManager() const {
    const auto found = poolSystemDictionary.find(typeid(T));
    return found == poolSystemDictionary.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
  }
  void DespawnAll();

  void Initialize() override { LiveRef() = this; }
  void DeInitialize() override {
    if (LiveRef().Get() == this) LiveRef().Reset();
  }
  // The registered pool system, without creating one (null while shutting down).
  [[nodiscard]] static GamePlayPoolSystem* Live() { return LiveRef().Get(); }

 private:
  std::map<std::type_index, engine::Ref<IDespawnablePoolController>> poolSystemDictionary;
  struct LiveSlot {
    engine::Ref<GamePlayPoolSystem> system;
  };
  static engine::Ref<GamePlayPoolSystem>& LiveRef() {
    return engine::Context::Current().Get<LiveSlot>().system;
  }
};

}  // namespace vorn
