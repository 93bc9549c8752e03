/*
 * Turns a win's drags, par and boosters into stars, then the stars into gold.
 */
#include "game/rules/WinRating.h"

#include <algorithm>

namespace vorn::rules {

int WinReward::TwoStarSlack(int par) { return std::max(2, (par + 3) / 4); }

WinReward WinReward::Rate(int drags, int par, int boostersUsed) {
  WinReward reward;
  reward.drags = drags;
  reward.par = par;
  reward.boostersUsed = std::max(0, boostersUsed);
  const int over = drags - par;
  // With par 10 the slack is (10 + 3) / 4 = 3: 13 drags give two stars, 14 give one.
  const int byDrags = over <= 0 ? MAX_STARS : over <= TwoStarSlack(par) ? 2 : 1;
  reward.stars = std::max(1, byDrags - reward.boostersUsed);
  reward.gold = BASE_GOLD + GOLD_PER_STAR * reward.stars;
  return reward;
}

}  // namespace vorn::rules
