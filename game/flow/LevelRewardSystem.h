#pragma once

#include <optional>
#include <string>

#include "game/core/BaseSystem.h"
#include "game/rules/WinRating.h"

namespace vorn {

class LevelLoadedEvent;
class GameWonEvent;

// Rates every win against the level's par, pays its gold into the gold currency (the coins fly
// from the slot bar to the counter) and keeps the best rating of each level position. The
// ratings are saved as one digit per position, '0' for a level never won.
class LevelRewardSystem final : public BaseSystem<LevelRewardSystem> {
 public:
  static constexpr const char* RATINGS_KEY = "Vorn.Progress.Ratings";

  // The best rating of a position in the level list; 0 when it was never won.
  [[nodiscard]] int BestRating(int position) const noexcept;
  // The reward of the level just won; none from the next level load on.
  [[nodiscard]] const std::optional<rules::WinReward>& LastReward() const noexcept {
    return lastReward;
  }

  void Initialize() override;
  void DeInitialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { ratings.clear(); }

 private:
  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnGameWon(const GameWonEvent& event);
  void KeepBest(int position, int stars);

  std::string ratings;
  int position = -1;    // of the level in play, in the level list
  int levelNumber = 0;  // the player's level number of the level in play
  std::optional<rules::WinReward> lastReward;
};

}  // namespace vorn
