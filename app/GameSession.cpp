/*
 * Starts the game by choosing its levels and loading the start scene, then lets the owner ask
 * whether a level can be played and announce readiness once. Both queries look the systems up anew
 * through Vorn and allow for one being absent.
 */
#include "GameSession.h"

#include <cstdio>
#include <utility>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/scenes/GameScenes.h"

namespace vorn::app {

GameSession::GameSession(std::optional<std::vector<std::filesystem::path>> levelFiles) {
  // Goes before the scene load below, since loading the start scene is what starts the systems.
  if (levelFiles) GameScenes::UseLevelFiles(std::move(*levelFiles));
  GameScenes::Register();
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
}

GameSession::~GameSession() { engine::FrameLoop::Quit(); }

bool GameSession::HasPlayableLevel() const {
  const LevelSystem* levels = Vorn::GetSystem<LevelSystem>();
  if (levels != nullptr && levels->HasPlayableLevel()) return true;
  std::fprintf(stderr, "vorn: no level could be loaded\n");
  return false;
}

void GameSession::ReportWhenReady() {
  if (reported) return;
  GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  // `reported` stays false on this way out, so the caller can keep calling until the game is
  // ready.
  if (states == nullptr || !states->IsGameReady()) return;
  reported = true;
  const LevelSystem* levels = Vorn::GetSystem<LevelSystem>();
  std::printf("vorn: level %d is loaded and ready to play\n",
              levels != nullptr ? levels->HighestLevelNumber() : 0);
  std::fflush(stdout);
}

}  // namespace vorn::app
