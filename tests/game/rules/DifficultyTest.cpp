// The difficulty model: personas that play the rules model, deterministic by seed, and the one
// number that combines their win rates with the safe first take-outs and the dead positions.
#include <gtest/gtest.h>

#include "game/rules/Difficulty.h"
#include "game/rules/LevelRules.h"

namespace {

using vorn::Facing;
using vorn::MatchObjectType;
using vorn::rules::DifficultyModel;
using vorn::rules::Persona;
using vorn::rules::PersonaKind;
constexpr MatchObjectType R = MatchObjectType::Red;
constexpr MatchObjectType B = MatchObjectType::Blue;

// Three reds in a row under three blues, a block below the middle red and a three-slot bar:
// the blues must go first (the middle red can leave only upwards, through the middle blue),
// so any red taken out first loses.
vorn::LevelLayout Trap() {
  vorn::LevelLayout level;
  level.id = "trap";
  level.gridSize = {5, 5};
  level.lotMin = {1, 1};
  level.lotMax = {3, 3};
  level.slots = 3;
  level.cars = {{"r1", {1, 2}, Facing::Left, 1, R},  {"r2", {2, 2}, Facing::Up, 1, R},
                {"r3", {3, 2}, Facing::Right, 1, R}, {"b1", {2, 3}, Facing::Up, 1, B},
                {"b2", {1, 3}, Facing::Up, 1, B},    {"b3", {3, 3}, Facing::Up, 1, B}};
  level.blocks = {{2, 1}};
  return level;
}

// Three blues that leave downwards one after another: nobody can lose.
vorn::LevelLayout Open() {
  vorn::LevelLayout level;
  level.id = "open";
  level.gridSize = {5, 4};
  level.lotMin = {1, 1};
  level.lotMax = {3, 2};
  level.cars = {{"b1", {1, 1}, Facing::Down, 1, B},
                {"b2", {2, 1}, Facing::Down, 1, B},
                {"b3", {3, 1}, Facing::Down, 1, B}};
  return level;
}

double WinRate(const vorn::rules::PlayRules& rules, Persona persona, std::uint32_t seed,
               int plays) {
  vorn::rules::PersonaPlayer player(rules, persona, seed);
  int wins = 0;
  for (int p = 0; p < plays; ++p) wins += player.Play() == vorn::rules::PlayEnd::Won ? 1 : 0;
  return static_cast<double>(wins) / plays;
}

TEST(DifficultyTest, LookingFurtherAheadWinsTheTrapMoreOften) {
  const vorn::rules::LevelRules game(Trap());
  const auto& rules = game.Rules();
  const double random = WinRate(rules, {PersonaKind::Random}, 1, 400);
  const double greedy = WinRate(rules, {PersonaKind::BarGreedy}, 1, 200);
  const double lookFour = WinRate(rules, {PersonaKind::LookAhead, 4}, 1, 20);
  EXPECT_GT(random, 0.0);
  EXPECT_LT(random, 0.5) << "most random first drags take a red out";
  EXPECT_LT(greedy, 1.0);
  EXPECT_EQ(lookFour, 1.0) << "four drags see the bar fill after a red first";

  const auto figures = DifficultyModel::Measure(rules, 7, {});
  EXPECT_EQ(figures.firstTakeOuts, 5) << "r2 cannot leave at the start";
  EXPECT_EQ(figures.safeTakeOuts, 3) << "only the blues";
  ASSERT_TRUE(figures.deadPositions);
  EXPECT_GT(*figures.deadPositions, 0.0);
  EXPECT_GT(figures.difficulty, 10.0);
  EXPECT_LT(figures.difficulty, 100.0);
}

TEST(DifficultyTest, TheSameSeedGivesTheSameFiguresAndAnOpenLevelScoresNothing) {
  const vorn::rules::LevelRules trap(Trap());
  const auto first = DifficultyModel::Measure(trap.Rules(), 42, {});
  const auto again = DifficultyModel::Measure(trap.Rules(), 42, {});
  ASSERT_EQ(first.rates.size(), DifficultyModel::Personas().size());
  for (std::size_t p = 0; p < first.rates.size(); ++p) {
    SCOPED_TRACE(first.rates[p].name);
    EXPECT_EQ(first.rates[p].wins, again.rates[p].wins);
  }
  EXPECT_EQ(first.difficulty, again.difficulty);

  const vorn::rules::LevelRules open(Open());
  const auto easy = DifficultyModel::Measure(open.Rules(), 42, {});
  for (const auto& rate : easy.rates) EXPECT_EQ(rate.wins, rate.plays) << rate.name;
  EXPECT_EQ(easy.deadPositions, 0.0);
  EXPECT_EQ(easy.difficulty, 0.0);
}

TEST(DifficultyTest, TheWeightsAddUpSoLosingEverythingScoresAHundred) {
  vorn::rules::DifficultyFigures lost;
  for (const auto& p : DifficultyModel::Personas()) lost.rates.push_back({p.persona.Name(), 10, 0});
  lost.firstTakeOuts = 4;
  lost.deadPositions = 1.0;
  EXPECT_NEAR(DifficultyModel::Combine(lost), 100.0, 1e-9);
}

TEST(DifficultyTest, ABlindPlayerPlansLikeTheOthersWhenNothingIsHidden) {
  const vorn::rules::LevelRules game(Trap());
  EXPECT_EQ(WinRate(game.Rules(), {PersonaKind::Blind, 2}, 5, 60),
            WinRate(game.Rules(), {PersonaKind::LookAhead, 2}, 5, 60));
}

}  // namespace
