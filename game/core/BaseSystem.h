#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ISavable.h"
#include "game/core/ISaveService.h"
#include "game/core/ISystem.h"
#include "game/core/Vorn.h"

namespace vorn {

// Base of every system; T is the concrete class (`class LevelSystem : public
// BaseSystem<LevelSystem>`). The creation hook runs `Init` once: register under T, `SetDefaults`,
// merge the defaults into the save data, load the saved fields (ending in `PostLoad`), then
// `Initialize`. `Init` runs earlier when another system looks T up first. Destruction while the
// game runs reverses it: unregister, `DeInitialize`, `Save` (`PreSave`, then the fields are
// copied into the save data). During shutdown, or for a component that never became the
// registered system, destruction does none of that.
//
// Saved fields are listed in `VisitSaved`, one `visitor.Field(key, field)` per field.
template <class T>
class BaseSystem : public engine::Component, public ISystem, public ISavable {
 public:
  // Runs the initialisation sequence the first time; later calls do nothing. A duplicate
  // registration throws DuplicateSystemError out of here after the first step: the component
  // counts as initialised but gets no defaults, no loaded values and no `Initialize`.
  void Init() {
    if (isInitialized) return;
    isInitialized = true;
    Vorn::AddSystem<T>(static_cast<T&>(*this));
    SetDefaults();
    if (ISaveService* saveService = Vorn::Service<ISaveService>()) saveService->SaveDefaults(*this);
    Load();
    Initialize();
  }

  [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized; }

  void Initialize() override {}
  void DeInitialize() override {}
  void PostLoad() override {}
  void PreSave() override {}
  void VisitSaved(SaveVisitor& /*visitor*/) override {}

  void Load() final {
    if (ISaveService* saveService = Vorn::Service<ISaveService>()) saveService->Load(*this);
  }

  void Save() final {
    if (ISaveService* saveService = Vorn::Service<ISaveService>()) saveService->Save(*this);
  }

 protected:
  BaseSystem() = default;

  // Assigns the default values of the saved fields; they go into the save data under keys that
  // were never saved.
  virtual void SetDefaults() {}

  void OnCreate() final { Init(); }

  void OnDestroy() final {
    const T& self = static_cast<const T&>(*this);
    if (!Vorn::HasInstance() || !Vorn::IsRegistered(self)) return;
    // Found before unregistering, so that the save system saves itself instead of making a
    // new save system (which, destroyed with the same scene, would make the next one).
    const engine::Ref<ISaveService> saveService(Vorn::Service<ISaveService>());
    static_cast<void>(Vorn::RemoveService<T>(self));
    DeInitialize();
    if (ISaveService* service = saveService.Get()) service->Save(*this);
  }

 private:
  bool isInitialized = false;
};

}  // namespace vorn
