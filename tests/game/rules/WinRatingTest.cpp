#include <gtest/gtest.h>

#include "game/rules/WinRating.h"

namespace {

using vorn::rules::WinReward;

// Three stars at par, two within the slack over it, one beyond; each booster takes a star but
// a win always keeps one. Gold follows the stars.
TEST(WinRatingTest, StarsFollowDragsOverParAndBoosters) {
  struct Case {
    int drags, par, boosters, stars;
  };
  const Case cases[] = {
      {3, 3, 0, 3},    // at par
      {4, 3, 0, 2},    // a short level still has two drags of slack
      {5, 3, 0, 2},    //
      {6, 3, 0, 1},    // beyond the slack
      {25, 20, 0, 2},  // a quarter of par over it
      {26, 20, 0, 1},  //
      {3, 3, 1, 2},    // a booster takes a star
      {3, 3, 2, 1},    //
      {3, 3, 5, 1},    // never below one
      {6, 3, 1, 1},    //
      {2, 3, 0, 3},    // under par (a par beyond the search's budget is the car count)
  };
  for (const Case& c : cases) {
    const WinReward reward = WinReward::Rate(c.drags, c.par, c.boosters);
    EXPECT_EQ(reward.stars, c.stars) << c.drags << " drags, par " << c.par << ", " << c.boosters;
    EXPECT_EQ(reward.gold, WinReward::BASE_GOLD + WinReward::GOLD_PER_STAR * c.stars);
  }
}

}  // namespace
