#pragma once

#include "engine/routine/Task.h"

namespace vorn {

class ILevel;

// Knows how to load one kind of level.
class ILevelController {
 public:
  // Starts the level change; `previous` (may be null) removes the old level first.
  virtual void LoadLevel(ILevel* iLevel, ILevelController* iPreviousLevelController) = 0;
  virtual engine::Routine LoadLevelAssetsAndConfiguration() = 0;
  virtual engine::Routine UnLoadLevelAssetsAndConfiguration() = 0;

 protected:
  ~ILevelController() = default;
};

}  // namespace vorn
