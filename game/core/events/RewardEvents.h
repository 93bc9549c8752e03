#pragma once

#include "game/core/CustomEvent.h"
#include "game/rules/WinRating.h"

namespace vorn {

// Sent once a won level is rated and its gold is stored; the level number is the player's.
class LevelRewardEvent final : public CustomEvent {
 public:
  [[nodiscard]] static LevelRewardEvent Create(const rules::WinReward& reward,
                                               int levelNumber) noexcept {
    return LevelRewardEvent(reward, levelNumber);
  }

  [[nodiscard]] const rules::WinReward& Reward() const noexcept { return reward; }
  [[nodiscard]] int LevelNumber() const noexcept { return levelNumber; }

 private:
  LevelRewardEvent(const rules::WinReward& rated, int level) noexcept
      : reward(rated), levelNumber(level) {}

  rules::WinReward reward;
  int levelNumber;
};

}  // namespace vorn
