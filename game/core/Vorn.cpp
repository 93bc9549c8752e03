#include "game/core/Vorn.h"

#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace vorn {
namespace {

std::unordered_map<std::type_index, engine::Ref<engine::Component>>& Systems() {
  static std::unordered_map<std::type_index, engine::Ref<engine::Component>> systems;
  return systems;
}

}  // namespace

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
  if (Find(type) != &service) return false;
  Systems().erase(type);
  return true;
}

engine::GameObject& Vorn::NewSystemObject(std::string_view name) {
  if (const Vorn* host = LiveInstance(); host != nullptr && host->GetGameObject().GetScene()) {
    return engine::GameObject::Create(std::string(name), *host->GetGameObject().GetScene());
  }
  return engine::GameObject::Create(std::string(name));
}

void Vorn::Reset() {
  Systems().clear();
  ResetSingleton();
}

}  // namespace vorn
