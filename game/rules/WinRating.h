#pragma once

namespace vorn::rules {

// How well a level was won, and what it pays. A win is rated against par, the solver's fewest
// drags: three stars at par, two within a quarter of par over it (at least two drags over),
// one beyond; each booster used takes a star, never below one. Gold is a base plus a bonus per
// star.
struct WinReward {
  static constexpr int MAX_STARS = 3;
  static constexpr int BASE_GOLD = 10;
  static constexpr int GOLD_PER_STAR = 10;

  int stars = 0;
  int gold = 0;
  int drags = 0;
  int par = 0;
  int boostersUsed = 0;

  // `drags`: the drags of the line played that moved something (those an undo took back do
  // not count); `par`: the solver's shortest line.
  [[nodiscard]] static WinReward Rate(int drags, int par, int boostersUsed);
  // Drags over par that still earn two stars.
  [[nodiscard]] static int TwoStarSlack(int par);
};

}  // namespace vorn::rules
