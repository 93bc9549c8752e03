#include "game/flow/LevelControllers.h"

#include "engine/scene/SceneManager.h"
#include "game/flow/GamePlayPoolSystem.h"

namespace vorn {

std::type_index DefaultLevelControllerType() { return typeid(DefaultLevelController); }

void LevelSpawnManager::Spawn(LevelData& data) {
  if (!data.levelprefab.IsValid()) return;
  instantiatedLevelPrefab =
      &data.levelprefab.Instantiate(engine::Vec3(0), engine::Quat(1, 0, 0, 0)).GetGameObject();
}

void LevelSpawnManager::Despawn() {
  if (engine::GameObject* board = instantiatedLevelPrefab.Get())
    engine::Object::DestroyImmediate(board);
  instantiatedLevelPrefab.Reset();
}

engine::Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
  if (currentLevel != nullptr)
    for (LevelDataSpawnController* spawner :
         engine::SceneManager::FindObjectsOfType<LevelDataSpawnController>())
      spawner->Spawn(*currentLevel);
  co_await engine::NextFrame();
}

engine::Routine DefaultLevelController::UnLoadLevelAssetsAndConfiguration() {
  for (LevelDataSpawnController* spawner :
       engine::SceneManager::FindObjectsOfType<LevelDataSpawnController>())
    spawner->Despawn();
  if (GamePlayPoolSystem* pools = Vorn::GetSystem<GamePlayPoolSystem>()) pools->DespawnAll();
  co_await engine::NextFrame();
}

}  // namespace vorn
