/*
 * Plays a drag on a board state without touching the state passed in. Drag measures how many steps
 * the car drives before its cast meets an obstacle or the road, then stops it there or lets it
 * leave into the bar. After a car has moved or left, Settle lets pipes push out cars and hidden
 * cars show their colours, which depends on the new positions. Moves lists candidates, Apply keeps
 * the drags that change something, and Doomed lets a search drop states early.
 */
#include "game/rules/PlayRules.h"

#include <algorithm>
#include <array>
#include <climits>

#include "game/rules/PathSearch.h"
#include "game/rules/Tuning.h"

namespace vorn::rules {
namespace {

using Car = BoardGeometry::Car;

// The straight drive's box cast starts at the car's end (half its length in world units from the
// centre), reaches CAST_HALF_DEPTH behind that and CAST_HALF_DEPTH + CAST_REACH ahead, and is
// 2 * CAST_HALF_WIDTH wide.
constexpr int CAST_BACK = Tuning::Units(Tuning::CAST_HALF_DEPTH);
constexpr int CAST_AHEAD = Tuning::Units(Tuning::CAST_HALF_DEPTH + Tuning::CAST_REACH);
constexpr int CAST_HALF_WIDTH = Tuning::Units(Tuning::CAST_HALF_WIDTH);

// C++ division rounds towards zero, so -1 / 4 is 0 where the floor is -1. With plain division
// StepsUntil would return 1 instead of 0 for an obstacle already just inside the cast.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int HalfLength(const Car& car) { return car.length * Tuning::UNITS_PER_WORLD / 2; }

// A rectangle's extent along and across a car's axis.
struct Span {
  int lo, hi;
};
Span Along(const Car& car, const Rect& r) {
  return car.alongZ ? Span{r.z0, r.z1} : Span{r.x0, r.x1};
}
Span Across(const Car& car, const Rect& r) {
  return car.alongZ ? Span{r.x0, r.x1} : Span{r.z0, r.z1};
}

// Steps of driving until the cast meets `nearFace` (in driving coordinates, distance along the
// direction of travel): it meets it once centre + half length + reach passes it, strictly.
int StepsUntil(int nearFace, int drivingCentre, const Car& car) {
  // With a step of 4, a remaining gap of 8 gives 8 / 4 + 1 = 3 steps, because after 2 the cast
  // merely touches the face; a gap of 7 gives 2. A negative gap is held at 0, so a car never
  // drives backwards.
  return std::max(
      0, FloorDiv(nearFace - HalfLength(car) - CAST_AHEAD - drivingCentre, Tuning::STEP) + 1);
}

}  // namespace

PlayState PlayRules::Initial() const {
  PlayState state;
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const Car& car = board.Cars()[static_cast<std::size_t>(i)];
    state.at.push_back(static_cast<std::int16_t>(car.start));
    state.hidden.push_back(car.hidden ? 1 : 0);
  }
  state.emitted.assign(board.Pipes().size(), 0);
  // The opening position obeys the same rules as later ones: pipes with a free mouth have already
  // pushed out a car, and hidden cars with a free end already show their colour.
  Settle(state, nullptr);
  return state;
}

// These are candidates: a listed drag may still turn out to be stuck, which Apply filters out.
// Parked cars come first by index, then the pipe cars.
std::vector<Move> PlayRules::Moves(const PlayState& state) const {
  std::vector<Move> moves;
  if (state.failed) return moves;
  for (int i = 0; i < board.ParkedCount(); ++i) {
    if (state.at[static_cast<std::size_t>(i)] == PlayState::GONE ||
        state.hidden[static_cast<std::size_t>(i)] != 0)
      continue;
    moves.push_back({i, true});
    moves.push_back({i, false});
  }
  for (const PlayState::PipeCar& p : state.pipeCars) {
    moves.push_back({p.car, true});
    moves.push_back({p.car, false});
  }
  return moves;
}

// The car `self` is skipped so that it does not block its own surroundings; -1 skips no car. With
// `carsOnly`, blocks and pipes do not count.
bool PlayRules::Occupied(const PlayState& state, const Rect& box, int self, bool carsOnly) const {
  const auto& cars = board.Cars();
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const std::int16_t a = state.at[static_cast<std::size_t>(i)];
    if (i == self || a == PlayState::GONE) continue;
    if (board.BodyOf(cars[static_cast<std::size_t>(i)], a).Overlaps(box)) return true;
  }
  for (const PlayState::PipeCar& p : state.pipeCars)
    if (p.car != self && board.BodyOf(cars[static_cast<std::size_t>(p.car)], p.at).Overlaps(box))
      return true;
  if (carsOnly) return false;
  return std::any_of(board.Fixed().begin(), board.Fixed().end(),
                     [&](const Rect& r) { return r.Overlaps(box); });
}

std::optional<Outcome> PlayRules::Drag(const PlayState& state, Move move) const {
  if (state.failed || move.car < 0 || move.car >= static_cast<int>(board.Cars().size()))
    return std::nullopt;
  const std::optional<int> at = state.At(board, move.car);
  // A refused drag gives no outcome at all, unlike a stuck car, which gives an outcome of kind
  // Stuck.
  if (!at || state.Hidden(board, move.car)) return std::nullopt;
  const Car& car = board.Cars()[static_cast<std::size_t>(move.car)];
  Outcome outcome;
  outcome.move = move;
  outcome.direction = car.front * (move.forwards ? 1 : -1);
  outcome.from = *at;
  const int direction = outcome.direction;
  // Multiplying by the direction makes positions grow along the drive both ways, so one set of
  // comparisons serves forwards and backwards.
  const int drivingCentre = direction * outcome.from;
  const int castBack = drivingCentre + HalfLength(car) - CAST_BACK;
  const Span lane{car.lateral - CAST_HALF_WIDTH, car.lateral + CAST_HALF_WIDTH};

  int stopSteps = INT_MAX;
  const auto consider = [&](const Rect& r, Obstacle what) {
    const Span across = Across(car, r);
    // Strict comparisons: a rectangle that only touches the edge of the lane does not stop the
    // car.
    if (!(across.lo < lane.hi && lane.lo < across.hi)) return;
    const Span along = Along(car, r);
    // Driving towards lower coordinates swaps and negates the faces: a rectangle from 10 to 20 has
    // its near face at -20 and its far face at -10.
    const int nearFace = direction > 0 ? along.lo : -along.hi;
    const int farFace = direction > 0 ? along.hi : -along.lo;
    if (farFace <= castBack) return;  // behind the cast
    const int steps = StepsUntil(nearFace, drivingCentre, car);
    // On a tie the obstacle considered first stays the reported hit: parked cars, then pipe cars,
    // then blocks and pipes.
    if (steps < stopSteps) {
      stopSteps = steps;
      outcome.hit = what;
    }
  };
  const auto& cars = board.Cars();
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const std::int16_t a = state.at[static_cast<std::size_t>(i)];
    if (i != move.car && a != PlayState::GONE)
      consider(board.BodyOf(cars[static_cast<std::size_t>(i)], a), {Obstacle::Kind::Car, i});
  }
  for (const PlayState::PipeCar& p : state.pipeCars)
    if (p.car != move.car)
      consider(board.BodyOf(cars[static_cast<std::size_t>(p.car)], p.at),
               {Obstacle::Kind::Car, p.car});
  for (int f = 0; f < static_cast<int>(board.Fixed().size()); ++f)
    consider(board.Fixed()[static_cast<std::size_t>(f)],
             board.KindOfFixed(f) == BoardGeometry::FixedKind::Block
                 ? Obstacle{Obstacle::Kind::Block, f}
                 : Obstacle{Obstacle::Kind::Pipe, f - board.BlockCount()});

  const Span lot = Along(car, board.Lot());
  // The edge of the lot ahead is treated as a face to reach, so road and obstacles are compared in
  // the same unit. With no obstacle stopSteps stays INT_MAX and the road comes first.
  const int roadSteps = StepsUntil(direction > 0 ? lot.hi : -lot.lo, drivingCentre, car);
  outcome.next = state;
  const auto stopAfter = [&](int steps) {
    outcome.to = outcome.from + direction * steps * Tuning::STEP;
    outcome.kind = steps == 0 ? Outcome::Kind::Stuck : Outcome::Kind::Bump;
    // A stuck car has moved nothing, so `next` stays a plain copy of the state and needs no
    // settling.
    if (steps == 0) return;
    if (move.car < board.ParkedCount()) {
      outcome.next.at[static_cast<std::size_t>(move.car)] = static_cast<std::int16_t>(outcome.to);
    } else {
      for (PlayState::PipeCar& p : outcome.next.pipeCars)
        if (p.car == move.car) p.at = static_cast<std::int16_t>(outcome.to);
    }
    Settle(outcome.next, &outcome);
  };
  // A stopper met in the same step as the road wins: the game looks for stoppers first.
  if (stopSteps <= roadSteps) {
    stopAfter(stopSteps);
    return outcome;
  }
  // A closed road cell, or one without a path to the exit within the turn limit, stops the car
  // at the road like a wall.
  outcome.roadCell = board.RoadCellAhead(car, direction);
  if (!board.Road().IsWalkable(outcome.roadCell) ||
      !PathSearch::AnyWithTurnLimit(board.Road(), outcome.roadCell, Tuning::MAX_TURN_COUNT)) {
    // Replaces a hit that an obstacle farther away than the road may have set above.
    outcome.hit = {Obstacle::Kind::RoadEnd, 0};
    stopAfter(roadSteps);
    return outcome;
  }
  outcome.kind = Outcome::Kind::Leave;
  outcome.to = outcome.from + direction * roadSteps * Tuning::STEP;
  // The car must be off the board before Settle runs, or it would still block the pipe mouth or
  // neighbouring cell it has just freed.
  Leave(outcome.next, outcome);
  Settle(outcome.next, &outcome);
  return outcome;
}

void PlayRules::Leave(PlayState& state, Outcome& outcome) const {
  const int index = outcome.move.car;
  if (index < board.ParkedCount())
    state.at[static_cast<std::size_t>(index)] = PlayState::GONE;
  else
    std::erase_if(state.pipeCars, [&](const PlayState::PipeCar& p) { return p.car == index; });
  const MatchObjectType colour = board.Cars()[static_cast<std::size_t>(index)].color;
  std::vector<std::optional<MatchObjectType>> colours;
  colours.reserve(state.bar.size());
  for (const PlayState::BarCar& c : state.bar) colours.emplace_back(c.color);
  outcome.bar = SlotBarRules::Decide(colours, colour, state.Slots(board));
  if (outcome.bar.Merges()) {
    // Erased from the back so that the remaining indexes stay valid, which needs partners in
    // ascending order: with 1 and 3, erasing 1 first would move the other to 2.
    for (auto it = outcome.bar.partners.rbegin(); it != outcome.bar.partners.rend(); ++it)
      state.bar.erase(state.bar.begin() + static_cast<std::ptrdiff_t>(*it));
    // The car that completes the merge never enters the bar itself, and the state cannot fail
    // here.
    return;
  }
  state.bar.insert(state.bar.begin() + static_cast<std::ptrdiff_t>(outcome.bar.index),
                   {index, colour});
  state.failed = outcome.bar.full;
}

std::optional<PlayState> PlayRules::Apply(const PlayState& state, Move move) const {
  std::optional<Outcome> outcome = Drag(state, move);
  if (!outcome || !outcome->Changed()) return std::nullopt;
  return std::move(outcome->next);
}

void PlayRules::Settle(PlayState& state, Outcome* outcome) const {
  // A pipe pushes out its next car once no car stands in its mouth.
  for (std::size_t p = 0; p < board.Pipes().size(); ++p) {
    const BoardGeometry::Pipe& pipe = board.Pipes()[p];
    // A pipe gives at most one car per call. Pipes go before the reveals below, so a car just
    // pushed out already counts as blocking a hidden neighbour.
    if (state.emitted[p] >= pipe.count || Occupied(state, pipe.mouth, -1, true)) continue;
    // With firstCar 12 and 2 cars already out, this takes car 14 and raises the count to 3.
    const int car = pipe.firstCar + state.emitted[p]++;
    // Keeps pipeCars sorted by car index, whichever pipe is cleared first; this search itself
    // relies on that order.
    const auto place =
        std::lower_bound(state.pipeCars.begin(), state.pipeCars.end(), car,
                         [](const PlayState::PipeCar& c, int index) { return c.car < index; });
    state.pipeCars.insert(
        place, {car, static_cast<std::int16_t>(board.Cars()[static_cast<std::size_t>(car)].start)});
    if (outcome != nullptr) outcome->emitted.push_back(car);
  }
  // A hidden car shows its colour once the cell in front of it or behind it is free.
  const auto& cars = board.Cars();
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (state.hidden[index] == 0 || state.at[index] == PlayState::GONE) continue;
    const Car& car = cars[index];
    // One free side is enough. Showing a colour moves nothing, so a single pass over the cars
    // finds them all.
    if (!Occupied(state, board.NeighbourCellOf(car, state.at[index], 1), i, false) ||
        !Occupied(state, board.NeighbourCellOf(car, state.at[index], -1), i, false)) {
      state.hidden[index] = 0;
      if (outcome != nullptr) outcome->revealed.push_back(i);
    }
  }
}

bool PlayRules::Doomed(const PlayState& state) const {
  // The cheapest triple still needs `missing` cars of one colour; the cars before the last of
  // them must all find room.
  std::array<int, 8> counts{};
  for (const PlayState::BarCar& c : state.bar) ++counts[static_cast<std::size_t>(c.color)];
  int missing = Tuning::MERGE_COUNT;
  for (const int count : counts)
    if (count > 0) missing = std::min(missing, Tuning::MERGE_COUNT - count);
  // With 7 slots and merges of 3, a bar of 6 holding a pair needs 1 more car: 6 + 1 = 7, still
  // alive. Six different colours need 2, and 8 > 7 is doomed. An empty bar needs a full set.
  return static_cast<int>(state.bar.size()) + missing > state.Slots(board);
}

}  // namespace vorn::rules
