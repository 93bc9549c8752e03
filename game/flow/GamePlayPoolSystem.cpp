/*
 * Tracks pool controllers by their dynamic class, holding them as Refs without owning them.
 */
#include "game/flow/GamePlayPoolSystem.h"

#include <vector>

namespace vorn {

void GamePlayPoolSystem::AddToPool(IDespawnablePoolController& poolManagerInstance) {
  // An empty slot is either new or left by a destroyed controller, so a successor of the same
  // class can take it over.
  auto& slot = poolSystemDictionary[typeid(poolManagerInstance)];
  if (!slot) slot = &poolManagerInstance;
}

void GamePlayPoolSystem::RemoveFromPool(const IDespawnablePoolController& poolManagerInstance) {
  poolSystemDictionary.erase(typeid(poolManagerInstance));
}

void GamePlayPoolSystem::DespawnAll() {
  // A copy: a controller may leave or join while it returns its objects.
  std::vector<engine::Ref<IDespawnablePoolController>> controllers;
  for (const auto& [type, controller] : poolSystemDictionary) controllers.push_back(controller);
  // Each Ref is resolved just before use, as an earlier controller's cleanup may have destroyed
  // this one.
  for (const auto& controller : controllers)
    if (IDespawnablePoolController* c = controller.Get()) c->DespawnAll();
}

}  // namespace vorn
