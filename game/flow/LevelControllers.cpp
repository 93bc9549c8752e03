/*
 * Supplies the board-specific steps of a level change that the base controller runs: loading hands
 * the level to every spawner found in the scenes, and unloading has each spawner remove what it
 * made before the pools are emptied. A spawner instantiates the level's prefab, fits out the slot
 * bar if the prefab has a board, and then frames the camera on it. It keeps a reference to the
 * instance for the later Despawn.
 */
#include "game/flow/LevelControllers.h"

#include <vector>

#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/BoardFraming.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/SlotBarLook.h"
#include "game/gameplay/SlotsHandler.h"
#include "game/ui/GameWindows.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

std::type_index DefaultLevelControllerType() { return typeid(DefaultLevelController); }

namespace {

// Burst pictures a merge scatters over the bar.
const std::vector<std::string> MERGE_BURST_SPRITES{
    std::string(engine::sprites::STAR), std::string(engine::sprites::SPARK),
    std::string(engine::sprites::RING), std::string(engine::sprites::CIRCLE)};

// The board's slot bar, with the main canvas for the merge bursts.
void AddSlotBar(Board& board) {
  engine::GameObject* bar = board.SlotBar();
  if (bar == nullptr) return;
  SlotsHandler::Parts parts;
  // Without a main canvas the bar is still built, with `parts.canvas` left at its default.
  if (StaticMainCanvas* main = Vorn::GetSystem<WindowSystem>()->ForceGet<StaticMainCanvas>())
    parts.canvas = main->GetCanvas();
  parts.pieces = MERGE_BURST_SPRITES;
  parts.mergeParticle = SlotBarLook::MergeBurst();
  const SlotsHandler& slots =
      SlotsHandler::AddTo(*bar, board.SlotCount(), 1, SlotsHandler::Settings{}, std::move(parts));
  SlotBarLook::Build(*bar, slots);
}

}  // namespace

void LevelSpawnManager::Spawn(LevelData& data) {
  if (!data.levelprefab.IsValid()) return;
  engine::GameObject& root =
      data.levelprefab.Instantiate(engine::Vec3(0), engine::Quat(1, 0, 0, 0)).GetGameObject();
  instantiatedLevelPrefab = &root;
  if (Board* board = root.GetComponent<Board>()) {
    AddSlotBar(*board);
    // BoardFraming looks for the Board on its own object, so it goes on the root that holds it.
    // Frame sends its event at once, by which time the bar is ready.
    root.AddComponent<BoardFraming>().Frame();
  }
}

void LevelSpawnManager::Despawn() {
  if (engine::GameObject* board = instantiatedLevelPrefab.Get())
    engine::Object::DestroyImmediate(board);
  // With the reference cleared, a second Despawn finds nothing to destroy.
  instantiatedLevelPrefab.Reset();
}

engine::Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
  // The level is null when LoadLevel was given one that is not a LevelData; nothing is spawned
  // then.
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
