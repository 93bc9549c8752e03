#include "game/flow/LevelControllers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CameraSystem.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/GridManager.h"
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
  if (StaticMainCanvas* main = Vorn::GetSystem<WindowSystem>()->ForceGet<StaticMainCanvas>())
    parts.canvas = main->GetCanvas();
  parts.pieces = MERGE_BURST_SPRITES;
  parts.mergeParticle = SlotBarLook::MergeBurst();
  const SlotsHandler& slots =
      SlotsHandler::AddTo(*bar, board.SlotCount(), 1, SlotsHandler::Settings{}, std::move(parts));
  SlotBarLook::Build(*bar, slots);
}

// Points the main camera down at the board so the whole grid and the slot bar in front of it
// fill the screen, whatever the level's size.
void FrameBoard(const Board& board) {
  engine::Camera* camera = Vorn::GetSystem<CameraSystem>()->MainCamera();
  const GridManager* grid = board.GetGridManager();
  if (camera == nullptr || grid == nullptr) return;
  constexpr float PITCH_DEGREES = 60;
  constexpr float BAR_DEPTH = 3;  // the slot bar's row in front of the exit row
  constexpr float MARGIN = 1.15f;
  const engine::Vec2 size = engine::Vec2(grid->GridSize()) * grid->GridScaleSize();
  const engine::Vec3 centre =
      board.GetTransform().TransformPoint({size.x / 2, 0, (size.y - BAR_DEPTH) / 2});
  const float halfHeight = std::tan(glm::radians(camera->FieldOfView()) / 2);
  const engine::Rect pixels = camera->PixelRect();
  const float halfWidth = halfHeight * pixels.width / std::max(pixels.height, 1.0f);
  const float depth = (size.y + BAR_DEPTH) * std::sin(glm::radians(PITCH_DEGREES));
  const float distance = MARGIN * std::max(size.x / 2 / halfWidth, depth / 2 / halfHeight);
  const engine::Quat rotation = engine::QuatFromEuler({PITCH_DEGREES, 0, 0});
  camera->GetTransform().SetPositionAndRotation(centre - rotation * engine::VEC3_FORWARD * distance,
                                                rotation);
}

}  // namespace

void LevelSpawnManager::Spawn(LevelData& data) {
  if (!data.levelprefab.IsValid()) return;
  engine::GameObject& root =
      data.levelprefab.Instantiate(engine::Vec3(0), engine::Quat(1, 0, 0, 0)).GetGameObject();
  instantiatedLevelPrefab = &root;
  if (Board* board = root.GetComponent<Board>()) {
    AddSlotBar(*board);
    FrameBoard(*board);
  }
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
