#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/core/ILevelService.h"

namespace vorn {

struct AllLevels;
class ILevel;
class ILevelController;

// What level controllers need of the level system.
class ILevelSystem : public ILevelService {
 public:
  [[nodiscard]] virtual vorn::AllLevels* AllLevels() const = 0;
  [[nodiscard]] virtual int CurrentLevelNumber() const = 0;
  virtual void SetCurrentLevelNumber(int value) = 0;
  [[nodiscard]] virtual ILevel* CurrentLevel() const = 0;
  [[nodiscard]] virtual ILevelController* CurrentLevelController() const = 0;
  virtual void SetLevelIndex(int levelIndex) = 0;
  virtual void SetCurrentLevelNumberViaID(const std::string& levelId) = 0;
  // Announces the loaded level (LevelLoadedEvent).
  virtual void LevelLoaded(ILevel* level, engine::Ref<engine::Object> levelRef = {}) = 0;
  // Announces that the previous level is gone (LevelUnloadedEvent).
  virtual void LevelUnLoaded() = 0;

 protected:
  ~ILevelSystem() = default;
};

}  // namespace vorn
