// The rules of play as values: the bar judged in leaving order, undo back to just before the
// last car that left, hints that follow a winning line, keys that tell positions apart.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/rules/Hint.h"
#include "game/rules/LevelRules.h"
#include "game/rules/PlayHistory.h"
#include "game/rules/SlotBarRules.h"
#include "game/rules/Solver.h"

namespace {

using vorn::MatchObjectType;
using vorn::rules::Outcome;
using vorn::rules::PlayState;
constexpr MatchObjectType R = MatchObjectType::Red;
constexpr MatchObjectType B = MatchObjectType::Blue;
constexpr MatchObjectType Y = MatchObjectType::Yellow;

// Decide is given the bar, the colour and the slot count and returns its verdict as a value, so
// each case stands on its own.
TEST(SlotBarRulesTest, ACarIsJudgedWhenItLeavesCountingTheCarsOnTheirWay) {
  using Bar = std::vector<std::optional<MatchObjectType>>;
  struct Case {
    const char* what;
    Bar bar;  // empty entries: cars committed to a merge
    MatchObjectType colour;
    int slots;
    // Position in the bar as listed, with committed entries counted: behind one red and three
    // committed cars a blue gets index 4, though only two cars take up room.
    std::size_t index;
    // The two cars the newcomer merges with, as indices before it is inserted; empty when there is
    // no triple.
    std::vector<std::size_t> partners;
    // True when the newcomer takes the last slot without completing a triple. R, B and then Y in
    // three slots is full; R, B, R and then R is not, because the three reds leave together.
    bool full;
  };
  const Case cases[] = {
      {"first of its colour: at the end", {R, B}, Y, 7, 2, {}, false},
      {"after the last of its colour", {R, B, Y}, R, 7, 1, {}, false},
      {"the third of a colour commits a triple", {R, B, R}, R, 3, 3, {0, 2}, false},
      {"the last slot without a triple fills the bar", {R, B}, Y, 3, 2, {}, true},
      {"a triple never fills the bar", {R, R}, R, 2, 2, {0, 1}, false},
      {"committed cars take no room",
       {R, std::nullopt, std::nullopt, std::nullopt},
       B,
       3,
       4,
       {},
       false},
      {"committed cars are not partners", {std::nullopt, std::nullopt, B}, B, 7, 3, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decision = vorn::rules::SlotBarRules::Decide(c.bar, c.colour, c.slots);
    EXPECT_EQ(decision.index, c.index);
    EXPECT_EQ(decision.partners, c.partners);
    EXPECT_EQ(decision.full, c.full);
  }
}

// Row 0 is the exit. The red `h` hides its colour between the blues `a` below and `b` above;
// the pipe above `r1` pushes out one blue once `r1` has gone; `b` drives right into the pipe.
vorn::LevelLayout SmallLevel(int slots) {
  vorn::LevelLayout level;
  level.id = "small";
  level.gridSize = {7, 6};
  level.lotMin = {1, 1};
  level.lotMax = {5, 4};
  level.slots = slots;
  const auto car = [&](const char* id, vorn::GridPos cell, vorn::Facing facing, MatchObjectType c,
                       bool hidden = false) {
    level.cars.push_back({id, cell, facing, 1, c, hidden});
  };
  car("a", {2, 1}, vorn::Facing::Down, B);
  car("h", {2, 2}, vorn::Facing::Up, R, true);
  car("b", {2, 3}, vorn::Facing::Right, B);
  car("r1", {5, 2}, vorn::Facing::Down, R);
  car("r2", {4, 1}, vorn::Facing::Down, R);
  // With this blue the level has three reds (h, r1, r2) and three blues (a, b and the pipe's), so
  // the bar can be cleared completely.
  level.pipes.push_back({"p", {5, 3}, vorn::Facing::Down, {B}});
  return level;
}

TEST(PlayRulesTest, UndoGoesBackToJustBeforeTheLastCarThatLeftWhateverCameInBetween) {
  const vorn::rules::LevelRules game(SmallLevel(7));
  const vorn::rules::PlayRules& rules = game.Rules();
  const auto id = [&](const char* name) { return *game.Board().CarIndex(name); };
  vorn::rules::PlayHistory history;
  PlayState state = rules.Initial();
  // One counter for each pipe. It stays at 0 until the cell in front of the pipe is free.
  EXPECT_EQ(state.emitted, std::vector<int>{0}) << "r1 stands in the pipe's mouth";
  EXPECT_TRUE(state.Hidden(game.Board(), id("h")));

  struct Step {
    const char* what;
    const char* car;
    bool forwards;
    Outcome::Kind kind;
  };
  // The order is needed: b stands right above h and moves out of its column only by driving
  // towards the pipe, so h can leave upwards after the bump but not before it.
  const Step steps[] = {
      {"a leaves and shows h's colour", "a", true, Outcome::Kind::Leave},
      {"r1 leaves and the pipe pushes out its blue", "r1", true, Outcome::Kind::Leave},
      {"b bumps into the pipe", "b", true, Outcome::Kind::Bump},
      {"h leaves upwards: two reds", "h", true, Outcome::Kind::Leave},
  };
  std::vector<PlayState> beforeLeaving;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const auto outcome = rules.Drag(state, {id(step.car), step.forwards});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, step.kind);
    // Must come before state moves on, since the history needs the position as it was before the
    // drag.
    history.Record(state, *outcome);
    // Holds the positions that Undo should return to, built independently of the history. A bump
    // adds none.
    if (step.kind == Outcome::Kind::Leave) beforeLeaving.push_back(state);
    state = outcome->next;
  }
  EXPECT_FALSE(state.Hidden(game.Board(), id("h")));
  EXPECT_EQ(state.emitted, std::vector<int>{1});

  // Each undo takes back one car that left, and what happened after it.
  for (std::size_t n = beforeLeaving.size(); n-- > 0;) {
    // Taken from the newest to the oldest. Undoing h returns to the position after b's bump;
    // undoing r1 then takes the bump back as well, together with the blue from the pipe.
    const auto step = history.Undo();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->before, beforeLeaving[n]);
    // Only one blue and two reds have left, so no triple was ever completed.
    EXPECT_FALSE(step->merged);
    state = step->before;
  }
  EXPECT_FALSE(history.Undo()) << "nothing has left";
  // Equality covers the whole position, so h must be hidden again and the pipe's blue back inside.
  EXPECT_EQ(state, rules.Initial());
}

TEST(PlayRulesTest, AHintIsTheFirstDragOfAShortestWinningLineFromWhereThePlayerStands) {
  const vorn::rules::LevelRules game(SmallLevel(4));
  const vorn::rules::PlayRules& rules = game.Rules();
  PlayState state = rules.Initial();
  // Number of drags in the solver's winning line from a position, or nothing if it finds none.
  const auto par = [&](const PlayState& from) {
    const auto result = vorn::rules::Solver(rules).Solve(from);
    return result.status == vorn::rules::Solver::Status::Solved
               ? std::optional<std::size_t>(result.moves.size())
               : std::nullopt;
  };
  // Follow the hints to the end: each one brings the win one drag closer.
  for (int guard = 0; !state.Won(game.Board()) && guard < 20; ++guard) {
    const vorn::rules::Hint hint = vorn::rules::HintFrom(rules, state);
    ASSERT_EQ(hint.status, vorn::rules::Solver::Status::Solved);
    ASSERT_TRUE(hint.move);
    // Taken before the drag, as the figure that the position after it is compared with.
    const std::optional<std::size_t> before = par(state);
    const auto next = rules.Apply(state, *hint.move);
    ASSERT_TRUE(next);
    // A won position has no drags left to count, so the comparison stops one step short of the
    // end.
    if (!next->Won(game.Board())) {
      // Exactly one less: a drag off the shortest line would leave as many drags or more. If the
      // new position could not be won, par would be empty and the comparison would fail too.
      EXPECT_EQ(par(*next), *before - 1);
    }
    state = *next;
  }
  EXPECT_TRUE(state.Won(game.Board()));

  // Two colours in a three-slot bar: no drag can help any more, and the hint says so.
  const vorn::rules::LevelRules tight(SmallLevel(3));
  const auto id = [&](const char* name) { return *tight.Board().CarIndex(name); };
  // r1 and a put one red and one blue in the bar. Whatever colour comes third, it fills the three
  // slots without making a triple.
  const PlayState lost = *tight.Rules().Apply(
      *tight.Rules().Apply(tight.Rules().Initial(), {id("r1"), true}), {id("a"), true});
  // The game is not over yet, as two of three slots are taken; the hint has to look ahead to see
  // that it cannot be won.
  EXPECT_FALSE(lost.failed);
  const vorn::rules::Hint none = vorn::rules::HintFrom(tight.Rules(), lost);
  EXPECT_EQ(none.status, vorn::rules::Solver::Status::None);
  EXPECT_FALSE(none.move);
}

// The extra slot booster: a bar that gained a slot takes a car more, the hint sees the slot (the
// position that had no winning move has one), and the key carries it.
TEST(PlayRulesTest, AGainedSlotTurnsALostPositionIntoAWinnableOneAndTheKeyKeepsIt) {
  const vorn::rules::LevelRules tight(SmallLevel(3));
  const vorn::rules::PlayRules& rules = tight.Rules();
  const auto id = [&](const char* name) { return *tight.Board().CarIndex(name); };
  PlayState lost = *rules.Apply(*rules.Apply(rules.Initial(), {id("r1"), true}), {id("a"), true});
  ASSERT_EQ(vorn::rules::HintFrom(rules, lost).status, vorn::rules::Solver::Status::None);

  PlayState widened = lost;
  // Set on a copy, so the same position can be judged with and without the slot.
  widened.extraSlots = 1;
  EXPECT_EQ(widened.Slots(tight.Board()), 4);
  const vorn::rules::Hint hint = vorn::rules::HintFrom(rules, widened);
  // With four slots the line goes on: r2 is the third car in the bar, h the third red, and the
  // merge leaves a single blue with two more to come.
  EXPECT_EQ(hint.status, vorn::rules::Solver::Status::Solved);
  EXPECT_TRUE(hint.move);

  // The two positions differ in nothing but the slot. With equal keys, a lost position and a
  // winnable one could not be told apart.
  EXPECT_NE(widened.Key(tight.Board()), lost.Key(tight.Board()));
  EXPECT_EQ(PlayState::FromKey(widened.Key(tight.Board()), tight.Board()).extraSlots, 1);
  EXPECT_EQ(PlayState::FromKey(lost.Key(tight.Board()), tight.Board()).extraSlots, 0);
}

TEST(PlayStateTest, AKeyHoldsTheWholePositionButNotTheBarsOrder) {
  const vorn::rules::LevelRules game(SmallLevel(7));
  const vorn::rules::PlayRules& rules = game.Rules();
  const auto id = [&](const char* name) { return *game.Board().CarIndex(name); };
  const PlayState start = rules.Initial();
  // Chosen because it differs from the start in several ways: r1's leaving lets the pipe push out
  // its blue, and a's leaving reveals h.
  const PlayState redFirst = *rules.Apply(*rules.Apply(start, {id("r1"), true}), {id("a"), true});
  const PlayState blueFirst = *rules.Apply(*rules.Apply(start, {id("a"), true}), {id("r1"), true});
  // The bars hold red then blue, and blue then red. What can still happen is the same for both, so
  // they share one key.
  EXPECT_NE(redFirst.bar, blueFirst.bar) << "drawn in another order";
  EXPECT_EQ(redFirst.Key(game.Board()), blueFirst.Key(game.Board())) << "the same position";
  EXPECT_NE(start.Key(game.Board()), redFirst.Key(game.Board()));
  for (const PlayState& state : {start, redFirst}) {
    const PlayState back = PlayState::FromKey(state.Key(game.Board()), game.Board());
    // The fields are compared one by one and the bar is left out, because the key does not keep
    // its order. Making the key again from the restored position checks the bar's contents
    // instead.
    EXPECT_EQ(back.at, state.at);
    EXPECT_EQ(back.hidden, state.hidden);
    EXPECT_EQ(back.emitted, state.emitted);
    EXPECT_EQ(back.pipeCars, state.pipeCars);
    EXPECT_EQ(back.Key(game.Board()), state.Key(game.Board()));
  }
}

}  // namespace

TEST(PlayRulesTest, ACarWhoseRoadCellIsClosedBumpsAgainstItLikeAWall) {
  struct Case {
    const char* what;
    std::vector<vorn::GridPos> closed;
    Outcome::Kind kind;
  };
  // The car drives left from (2, 2) and meets the road at (0, 2). From there the road goes on to
  // (0, 1) or (0, 3), so closing those two leaves an open cell that leads nowhere.
  const Case cases[] = {
      {"the cell beside the lot is open", {}, Outcome::Kind::Leave},
      {"the cell beside the lot is closed", {{0, 2}}, Outcome::Kind::Bump},
      {"open, but every way on is closed", {{0, 1}, {0, 3}}, Outcome::Kind::Bump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vorn::LevelLayout level;
    level.gridSize = {5, 5};
    level.lotMin = {1, 1};
    level.lotMax = {3, 3};
    level.blockedRoad = c.closed;
    level.cars.push_back({"a", {2, 2}, vorn::Facing::Left, 1, R, false});
    const vorn::rules::LevelRules game(level);
    // Index 0 is the only car, and true means forwards.
    const auto outcome = game.Rules().Drag(game.Rules().Initial(), {0, true});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, c.kind);
    // Reported for a bump as well as for a departure: it is the road cell the car was heading for,
    // whether or not it got there.
    EXPECT_EQ(outcome->roadCell, vorn::GridPos(0, 2));
    if (c.kind == Outcome::Kind::Bump) {
      // A closed cell and a dead end are reported in the same way, as the end of the road and not
      // as a car or a block.
      EXPECT_EQ(outcome->hit.kind, vorn::rules::Obstacle::Kind::RoadEnd);
      EXPECT_GT(outcome->to, 120) << "it stops inside the lot, short of the road";
    }
  }
}
