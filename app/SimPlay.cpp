#include "SimPlay.h"

#include "engine/loop/FrameLoop.h"
#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/gameplay/Board.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"

namespace vorn::app {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_FRAMES_TO_READY = 60 * 20;

}  // namespace

std::optional<SimRunner::Result> PlayLevelFile(const std::filesystem::path& level,
                                               const LevelLayout& layout,
                                               std::vector<SimMove> moves, std::optional<float> gap,
                                               std::FILE* out) {
  const engine::TemporaryDataFolder scratch;
  engine::Runtime::Install();
  GameScenes::ResetRun();
  GameScenes::UseLevelFiles(std::vector<std::filesystem::path>{level});
  GameScenes::Register();
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  // Ready to play, and the start-up splash has gone from over the board.
  const bool ready = engine::FrameLoop::RunUntil(
      [] {
        GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
        return states != nullptr && states->IsGameReady() &&
               engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr;
      },
      MAX_FRAMES_TO_READY, FRAME);
  Board* board = engine::SceneManager::FindObjectOfType<Board>();
  std::optional<SimRunner::Result> result;
  if (!ready || board == nullptr) {
    std::fprintf(stderr, "vorn sim: the level never became ready to play\n");
  } else {
    SimRunner runner(*board, layout, std::move(moves), gap, out);
    result = runner.Run();
  }
  engine::FrameLoop::Quit();
  GameScenes::ResetRun();
  engine::Runtime::Reset();
  return result;
}

}  // namespace vorn::app
