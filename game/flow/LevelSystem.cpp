/*
 * Keeps the player's place in the level list and turns it into a running level.
 * ConfigureAndLoadLevel needs its three steps in order: SetLevel repairs the position and picks
 * the level, SetLevelContoller matches a controller to it, and LoadLevel hands over. The
 * controller reports back through LevelUnLoaded and LevelLoaded, which send the bus events. A win
 * moves the position on and saves it, but loads nothing; the new position takes effect at the next
 * ConfigureAndLoadLevel.
 */
#include "game/flow/LevelSystem.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/ISaveService.h"
#include "game/core/SaveVisitor.h"
#include "game/core/Vorn.h"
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
  // Positions count from 0, so the loop position exists only when the count is greater: with a
  // loop position of 8, a list of 8 levels ends at 7 and gets the warning.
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
  // Clamps the loop position to the last level: 5 levels and a loop position of 8 give 4. An empty
  // or absent list gives -1, which IsPlayable rejects.
  return std::min(LOOP_LEVEL_INDEX, LevelCount() - 1);
}

void LevelSystem::SetLevelIndex(int levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
  // An unknown id leaves -1, which the next SetLevel reports and replaces with the loop position.
  // If an id occurs twice, the first level in the list is taken.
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
  // The player's level number counts wins from 1; a saved one below that is repaired alike.
  if (highestLevelNumber < 1) {
    engine::Log::Error("CurrentLevel number is out of index of AllLevels.");
    // Positions start at 0 and level numbers at 1, so position 4 gives number 5. The max keeps the
    // number at 1 or more when the position is -1.
    highestLevelNumber = std::max(1, currentLevelNumber + 1);
  }
  // Must follow the range repair above, since the skipping indexes the list with the current
  // position.
  SkipRefusedLevels();
  currentLevel = IsPlayable(currentLevelNumber)
                     ? allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)].get()
                     : nullptr;
}

bool LevelSystem::IsPlayable(int position) const {
  // The range test comes first because a negative position cast to size_t would become a huge
  // index.
  if (position < 0 || position >= LevelCount()) return false;
  const BaseLevel* level = allLeves->Levels[static_cast<std::size_t>(position)].get();
  return level != nullptr && level->refusal.empty();
}

// A refused level file keeps its position, so saved positions never move; play goes on to the
// next position, the way a win would.
void LevelSystem::SkipRefusedLevels() {
  // The count of tries ends the search even when no level is playable, as looping back could
  // otherwise go on forever.
  for (int tries = 0; tries < LevelCount() && !IsPlayable(currentLevelNumber); ++tries) {
    const BaseLevel* level = allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)].get();
    engine::Log::Error("The level at position {} is skipped: {}", currentLevelNumber,
                       level != nullptr ? level->refusal : std::string("no level"));
    currentLevelNumber =
        currentLevelNumber < LevelCount() - 1 ? currentLevelNumber + 1 : LoopLevelIndex();
  }
  // An absent list counts as 0 levels, so the name is read only when there is a list.
  if (LevelCount() > 0 && !IsPlayable(currentLevelNumber))
    engine::Log::Error("No level of the list '{}' can be played.", allLeves->name);
}

bool LevelSystem::HasPlayableLevel() const {
  for (int position = 0; position < LevelCount(); ++position)
    if (IsPlayable(position)) return true;
  return false;
}

void LevelSystem::SetLevelContoller() {
  // Collected once, on the first level change; controllers added below this object later are not
  // picked up.
  if (!controllersCollected) {
    controllersCollected = true;
    for (ILevelController* controller : GetGameObject().GetComponentsInChildren<ILevelController>())
      _levelControllers.emplace_back(controller);
  }
  // Remembered before the reset, because the new controller needs it to remove the old level. Both
  // can be the same object when two levels in a row share a controller type.
  previousLevelController = currentLevelController;
  currentLevelController.Reset();
  // Without a level there is no class to match: no controller, nothing loads.
  if (currentLevel == nullptr) return;
  for (const auto& controller : _levelControllers) {
    ILevelController* candidate = controller.Get();
    // Compares exact types: CustomLevelController derives from DefaultLevelController, so a
    // dynamic_cast to the default one would accept both.
    if (candidate != nullptr && typeid(*candidate) == currentLevel->LevelControllerType()) {
      currentLevelController = candidate;
      return;
    }
  }
}

void LevelSystem::LoadLevel() {
  if (ILevelController* controller = currentLevelController.Get()) {
    // Cleared before the hand-over and set again in LevelLoaded, because the controller works on
    // over several frames after its LoadLevel returns.
    isLevelReady = false;
    controller->LoadLevel(currentLevel, previousLevelController.Get());
  }
}

void LevelSystem::LevelLoaded(ILevel* level, engine::Ref<engine::Object> levelRef) {
  // Set before the event is sent, so its listeners already find the level ready.
  isLevelReady = true;
  EventManager::Send(LevelLoadedEvent::Create(level, levelRef));
}

void LevelSystem::LevelUnLoaded() { EventManager::Send(LevelUnloadedEvent::Create()); }

// The advance is written at once: a win must survive a crash or a kill that comes before the
// next periodic save.
void LevelSystem::OnGameWon(const GameWonEvent& /*event*/) {
  // In a list of 10, a win at position 3 leads to 4, and a win at 9 leads to the loop position.
  if (currentLevelNumber < LevelCount() - 1)
    ++currentLevelNumber;
  else
    currentLevelNumber = LoopLevelIndex();
  // Counts on even when the position loops back, and stops at the largest int because signed
  // overflow is undefined.
  if (highestLevelNumber < std::numeric_limits<int>::max()) ++highestLevelNumber;
  if (ISaveService* save = Vorn::Service<ISaveService>()) save->SaveAllAndWrite();
}

}  // namespace vorn
