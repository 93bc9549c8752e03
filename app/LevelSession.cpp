/*
 * Brings the game up on a single level file and runs frames inside the constructor until the level
 * can be played, a signal arrives or the frame limit is reached. Only the first of these sets
 * `board`, so a null board tells the caller that the start did not succeed.
 */
#include "LevelSession.h"

#include "InterruptSignals.h"

#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/gameplay/Board.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"

namespace vorn::app {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// 1200 frames of 1/60 s, which is 20 seconds of game time.
constexpr int MAX_FRAMES_TO_READY = 60 * 20;

}  // namespace

LevelSession::LevelSession(const std::filesystem::path& level,
                           std::optional<std::pair<int, int>> screen,
                           const std::function<void()>& prepare) {
  if (screen) engine::Screen::SetSize(screen->first, screen->second);
  if (prepare) prepare();
  GameScenes::UseLevelFiles(std::vector<std::filesystem::path>{level});
  GameScenes::Register();
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  const bool ready = engine::FrameLoop::RunUntil(
      [] {
        // An interrupt ends the wait with true as well, so `ready` alone does not prove the level
        // is up; the test after the loop asks for the signal again.
        if (InterruptSignals::Received() != 0) return true;
        GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
        return states != nullptr && states->IsGameReady() &&
               engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr;
      },
      MAX_FRAMES_TO_READY, FRAME);
  if (ready && InterruptSignals::Received() == 0)
    board = engine::SceneManager::FindObjectOfType<Board>();
}

LevelSession::~LevelSession() { engine::FrameLoop::Quit(); }

}  // namespace vorn::app
