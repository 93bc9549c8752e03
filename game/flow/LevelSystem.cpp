#include "game/flow/LevelSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/LevelEvents.h"

namespace vorn {

void LevelSystem::SetDefaults() {
  currentLevelNumber = allLeves ? allLeves->firstPosition : 1;
  highestLevelNumber = 1;
}

void LevelSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field("Vorn.Level.CurrentLevelNumber", currentLevelNumber);
  visitor.Field("Vorn.Level.HighestLevelNumber", highestLevelNumber);
}

void LevelSystem::Initialize() {
  EventManager::Register<&LevelSystem::OnGameWon>(*this);
  const int count = LevelCount();
  if (allLeves && count <= LOOP_LEVEL_INDEX)
    engine::Log::Warning(
        "The level list '{}' holds {} levels, fewer than the loop position {} needs: play loops "
        "at position {}.",
        allLeves->name, count, LOOP_LEVEL_INDEX, LoopLevelIndex());
}

// The win handler goes too: left registered, the next win would reach a destroyed system.
void LevelSystem::DeInitialize() {
  engine::StopAllRoutines(*this);
  EventManager::Unregister<&LevelSystem::OnGameWon>(*this);
}

int LevelSystem::LevelCount() const noexcept {
  return allLeves ? static_cast<int>(allLeves->Levels.size()) : 0;
}

int LevelSystem::LoopLevelIndex() const noexcept {
  return std::min(LOOP_LEVEL_INDEX, LevelCount() - 1);
}

void LevelSystem::SetLevelIndex(int levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
  currentLevelNumber = -1;
  if (!allLeves) return;
  const auto& levels = allLeves->Levels;
  const auto found = std::find_if(levels.begin(), levels.end(), [&](const auto& level) {
    return level && level->ID() == levelId;
  });
  if (found != levels.end()) currentLevelNumber = static_cast<int>(found - levels.begin());
}

void LevelSystem::ConfigureAndLoadLevel() {
  SetLevel();
  SetLevelContoller();
  LoadLevel();
}

void LevelSystem::SetLevel() {
  if (!allLeves || currentLevelNumber < 0 || currentLevelNumber >= LevelCount()) {
    engine::Log::Error("CurrentLevel number is out of index of AllLevels.");
    currentLevelNumber = LoopLevelIndex();
  }
  currentLevel = currentLevelNumber >= 0 && currentLevelNumber < LevelCount()
                     ? allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)].get()
                     : nullptr;
}

void LevelSystem::SetLevelContoller() {
  if (!controllersCollected) {
    controllersCollected = true;
    for (ILevelController* controller : GetGameObject().GetComponentsInChildren<ILevelController>())
      _levelControllers.emplace_back(controller);
  }
  previousLevelController = currentLevelController;
  currentLevelController.Reset();
  // Without a level there is no class to match: no controller, nothing loads.
  if (currentLevel == nullptr) return;
  for (const auto& controller : _levelControllers) {
    ILevelController* candidate = controller.Get();
    if (candidate != nullptr && typeid(*candidate) == currentLevel->LevelControllerType()) {
      currentLevelController = candidate;
      return;
    }
  }
}

void LevelSystem::LoadLevel() {
  if (ILevelController* controller = currentLevelController.Get()) {
    isLevelReady = false;
    controller->LoadLevel(currentLevel, previousLevelController.Get());
  }
}

void LevelSystem::LevelLoaded(ILevel* level, engine::Ref<engine::Object> levelRef) {
  isLevelReady = true;
  EventManager::Send(LevelLoadedEvent::Create(level, levelRef));
}

void LevelSystem::LevelUnLoaded() { EventManager::Send(LevelUnloadedEvent::Create()); }

void LevelSystem::OnGameWon(const GameWonEvent& /*event*/) {
  if (currentLevelNumber < LevelCount() - 1)
    ++currentLevelNumber;
  else
    currentLevelNumber = LoopLevelIndex();
  ++highestLevelNumber;
}

}  // namespace vorn
