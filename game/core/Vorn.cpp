/*
 * Keeps two registries per engine context, both keyed by type: the live systems, and the bindings
 * through which an interface is resolved. Add and Remove go through Find, which drops an entry
 * whose component is gone, so a destroyed system does not block a successor of its type. Lookup
 * reads only the bindings, running a binding's function when it holds no object.
 */
#include "game/core/Vorn.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/context/Context.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace vorn {
namespace {

struct SystemState {
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> systems;
};

std::unordered_map<std::type_index, engine::Ref<engine::Component>>& Systems() {
  return engine::Context::Current().Get<SystemState>().systems;
}

struct ServiceState {
  std::unordered_map<std::type_index, ServiceBinding> bindings;
  std::unordered_set<std::type_index> reported;  // missing services already logged
};

ServiceState& Services() { return engine::Context::Current().Get<ServiceState>(); }

}  // namespace

// Hands back the replaced binding so that a caller can restore it; a type bound for the first time
// yields an empty one.
ServiceBinding Vorn::Bind(std::type_index type, ServiceBinding binding) {
  ServiceBinding& slot = Services().bindings[type];
  return std::exchange(slot, binding);
}

void* Vorn::Lookup(std::type_index type, std::string_view typeName) {
  ServiceState& services = Services();
  const auto it = services.bindings.find(type);
  if (it != services.bindings.end()) {
    if (it->second.instance != nullptr) return it->second.instance;
    // A null from the function is returned as it is, without the error below.
    if (it->second.lookup != nullptr) return it->second.lookup();
  }
  // The insert succeeds only once per type, so repeated lookups in one context log a single error.
  if (services.reported.insert(type).second) {
    engine::Log::Error(
        "No {0} is installed: bind it with Vorn::InstallService<{0}, System>() at start-up "
        "(GameScenes::BuildStartScene does), or with a ScopedService<{0}> in a test.",
        typeName);
  }
  return nullptr;
}

engine::Component* Vorn::Find(std::type_index type) {
  auto& systems = Systems();
  const auto it = systems.find(type);
  if (it == systems.end()) return nullptr;
  if (engine::Component* live = it->second.Get()) return live;
  systems.erase(it);
  return nullptr;
}

void Vorn::Add(std::type_index type, engine::Component& service, std::string_view typeName) {
  if (Find(type) != nullptr) {
    throw DuplicateSystemError("A system of type '" + std::string(typeName) +
                               "' is already registered.");
  }
  Systems().insert_or_assign(type, engine::Ref<engine::Component>(service));
}

bool Vorn::Remove(std::type_index type, const engine::Component& service) {
  // Compares addresses, so a component that was never accepted cannot unregister the live one.
  if (Find(type) != &service) return false;
  Systems().erase(type);
  return true;
}

engine::GameObject& Vorn::NewSystemObject(std::string_view name) {
  // LiveInstance does not create a host; without one, or without a scene, the object is created
  // with no scene given.
  if (const Vorn* host = LiveInstance(); host != nullptr && host->GetGameObject().GetScene()) {
    return engine::GameObject::Create(std::string(name), *host->GetGameObject().GetScene());
  }
  return engine::GameObject::Create(std::string(name));
}

}  // namespace vorn
