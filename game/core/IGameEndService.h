#pragma once
#include "game/core/GameEndData.h"

namespace vorn {

// What the slot bar needs of the game-state machine, which lives in a module above it.
class IGameEndService {
 public:
  virtual void WinGame(const GameEndData& gameEndData) = 0;
  virtual void FailGame(const GameEndData& gameEndData) = 0;

 protected:
  ~IGameEndService() = default;
};

}  // namespace vorn
