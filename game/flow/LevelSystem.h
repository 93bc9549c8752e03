#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"
#include "game/core/SystemHookOrder.h"
#include "game/core/VornConstants.h"
#include "game/flow/ILevelController.h"
#include "game/flow/ILevelSystem.h"
#include "game/flow/Levels.h"

namespace vorn {

class GameWonEvent;

// Decides which level is played next and starts its loading. A win advances the position in
// the list and the player's level number; after the last level play loops back to position
// LOOP_LEVEL_INDEX, so the introductory levels are played once. A list too short to hold that
// position loops at its last position instead.
class LevelSystem final : public BaseSystem<LevelSystem>, public ILevelSystem {
 public:
  static constexpr int HOOK_ORDER = SystemHookOrder::LEVEL_SYSTEM;
  static constexpr int LOOP_LEVEL_INDEX = VornConstants::LOOP_LEVEL_INDEX;

  // Authored.
  std::shared_ptr<vorn::AllLevels> allLeves;

  [[nodiscard]] vorn::AllLevels* AllLevels() const override { return allLeves.get(); }
  [[nodiscard]] int CurrentLevelNumber() const override { return currentLevelNumber; }
  void SetCurrentLevelNumber(int value) override { currentLevelNumber = value; }
  [[nodiscard]] int HighestLevelNumber() const override { return highestLevelNumber; }
  [[nodiscard]] ILevel* CurrentLevel() const override { return currentLevel; }
  [[nodiscard]] ILevelController* CurrentLevelController() const override {
    return currentLevelController.Get();
  }
  // From the announcement of a loaded level until the next load is asked for.
  [[nodiscard]] bool IsLevelReady() const override { return isLevelReady; }
  // Where play continues after the last level: LOOP_LEVEL_INDEX, or the last position of a
  // shorter list (-1 for an empty one).
  [[nodiscard]] int LoopLevelIndex() const noexcept;
  // False when the list is empty or every level file in it was refused.
  [[nodiscard]] bool HasPlayableLevel() const;

  void SetLevelIndex(int levelIndex) override;
  void SetCurrentLevelNumberViaID(const std::string& levelId) override;
  void ConfigureAndLoadLevel() override;
  void LevelLoaded(ILevel* level, engine::Ref<engine::Object> levelRef = {}) override;
  void LevelUnLoaded() override;

  void Initialize() override;
  void DeInitialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override;
  // Repairs a position outside the list, then takes the level at the position.
  void SetLevel();
  // From the current position on to the first level that was not refused.
  void SkipRefusedLevels();

 private:
  void SetLevelContoller();
  void LoadLevel();
  void OnGameWon(const GameWonEvent& event);
  [[nodiscard]] int LevelCount() const noexcept;
  [[nodiscard]] bool IsPlayable(int position) const;

  int currentLevelNumber = 1;
  int highestLevelNumber = 1;
  std::vector<engine::Ref<ILevelController>> _levelControllers;
  bool controllersCollected = false;
  engine::Ref<ILevelController> currentLevelController;
  engine::Ref<ILevelController> previousLevelController;
  ILevel* currentLevel = nullptr;
  bool isLevelReady = false;
};

}  // namespace vorn
