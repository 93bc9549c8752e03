#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/content/ContentSystem.h"
#include "game/core/TypeName.h"
#include "game/core/Vorn.h"

namespace vorn {

// The load of a ComponentReference: the catalogue load of the referenced object, chained with
// the step that builds it and takes its TComponent. Copies share the load.
template <class TComponent>
class ComponentLoad {
 public:
  [[nodiscard]] bool IsValid() const noexcept { return state != nullptr; }
  [[nodiscard]] bool IsDone() const noexcept { return state != nullptr && state->done; }
  // Succeeded once the component was found, Failed when the catalogue load failed or named no
  // template holding a TComponent.
  [[nodiscard]] engine::LoadStatus Status() const noexcept {
    return state != nullptr ? state->status : engine::LoadStatus::None;
  }
  // The component of the built object while it lives; null otherwise.
  [[nodiscard]] TComponent* Result() const noexcept {
    return state != nullptr ? state->result.Get() : nullptr;
  }
  [[nodiscard]] const engine::LoadHandle& CatalogueHandle() const noexcept {
    static const engine::LoadHandle none;
    return state != nullptr ? state->asset : none;
  }

 private:
  template <class>
  friend class ComponentReference;
  struct State {
    engine::LoadHandle asset;
    engine::Ref<TComponent> result;
    bool done = false;
    engine::LoadStatus status = engine::LoadStatus::None;
  };
  std::shared_ptr<State> state;
};

// A catalogue reference to an object that carries a TComponent. The catalogued asset is a JSON
// record {"template": NAME} naming one of ContentSystem's catalogueTemplates; loading builds a
// copy of that template at the top of the scene and completes with the TComponent of its root
// object.
template <class TComponent>
class ComponentReference : public engine::AssetReference {
 public:
  static constexpr const char* TEMPLATE_FIELD = "template";

  explicit ComponentReference(std::string guid) : engine::AssetReference(std::move(guid)) {}

  ComponentLoad<TComponent> LoadAssetAsync() {
    ComponentLoad<TComponent> load;
    load.state = std::make_shared<typename ComponentLoad<TComponent>::State>();
    load.state->asset = engine::AssetReference::LoadAssetAsync<nlohmann::json>();
    if (ContentSystem* content = Vorn::GetSystem<ContentSystem>())
      static_cast<void>(engine::StartRoutine(*content, TakeComponent(load, AssetGuid())));
    _asyncOperationHandle = load;
    return load;
  }

  [[nodiscard]] static bool ValidateAsset(const engine::GameObject* object) {
    return object != nullptr && object->GetComponent<TComponent>() != nullptr;
  }
  // A path names no object here.
  [[nodiscard]] static bool ValidateAsset(std::string_view /*path*/) { return false; }

  void ReleaseAsset() {
    engine::AssetCatalogue::Release(_asyncOperationHandle.CatalogueHandle());
    _asyncOperationHandle = {};
    engine::AssetReference::ReleaseAsset();
  }

  // Destroys the object the load built, then releases the load.
  static void ReleaseInstance(const ComponentLoad<TComponent>& handle) {
    if (TComponent* component = handle.Result())
      engine::Object::Destroy(&component->GetGameObject());
    engine::AssetCatalogue::Release(handle.CatalogueHandle());
  }

 private:
  static engine::Routine TakeComponent(ComponentLoad<TComponent> load, std::string guid) {
    const engine::LoadHandle asset = load.state->asset;
    while (!asset.IsDone() && asset.IsValid()) co_await engine::NextFrame();
    load.state->result = Build(asset, guid);
    load.state->status =
        load.state->result ? engine::LoadStatus::Succeeded : engine::LoadStatus::Failed;
    load.state->done = true;
  }

  static TComponent* Build(const engine::LoadHandle& asset, const std::string& guid) {
    const nlohmann::json* record = asset.Result<nlohmann::json>();
    const ContentSystem* content = Vorn::GetSystem<ContentSystem>();
    if (record == nullptr || !record->is_object() || !record->contains(TEMPLATE_FIELD) ||
        !(*record)[TEMPLATE_FIELD].is_string() || content == nullptr) {
      engine::Log::Error("Component asset {} is no {{\"template\": NAME}} record", guid);
      return nullptr;
    }
    const std::string name = (*record)[TEMPLATE_FIELD].template get<std::string>();
    for (const engine::Template& source : content->catalogueTemplates) {
      if (source.Name() != name) continue;
      engine::GameObject& object = source.Instantiate().GetGameObject();
      if (auto* component = object.GetComponent<TComponent>()) return component;
      engine::Object::Destroy(&object);
      break;
    }
    engine::Log::Error("Component asset {} names {}, which is no template of an object with a {}",
                       guid, name, TypeName<TComponent>());
    return nullptr;
  }

  ComponentLoad<TComponent> _asyncOperationHandle;
};

}  // namespace vorn
