#include "SolverRules.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/core/VornConstants.h"
#include "game/gameplay/PathSearch.h"
#include "game/gameplay/SlotBarRules.h"

namespace vorn::app {
namespace {

using Rect = SolverBoard::Rect;
constexpr int U = SolverBoard::UNIT;
// The straight drive's box cast: it starts at the car's end (half its length from the centre),
// is 0.05 deep each way and sweeps 0.2 ahead; it is one cell wide.
constexpr int CAST_BACK = 6;
constexpr int CAST_REACH = 6 + 24;
constexpr int CAST_HALF_WIDTH = U / 2;

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// A rectangle's extent along and across a car's axis.
struct Span {
  int lo, hi;
};
Span Along(const SolverBoard::Car& car, const Rect& r) {
  return car.alongZ ? Span{r.z0, r.z1} : Span{r.x0, r.x1};
}
Span Across(const SolverBoard::Car& car, const Rect& r) {
  return car.alongZ ? Span{r.x0, r.x1} : Span{r.z0, r.z1};
}

}  // namespace

std::string SolverState::Key() const {
  std::string key;
  key.reserve(at.size() * 2 + hidden.size() + bar.size() + 2);
  for (const std::int16_t a : at) {
    key.push_back(static_cast<char>(a & 0xFF));
    key.push_back(static_cast<char>((a >> 8) & 0xFF));
  }
  for (const std::uint8_t h : hidden) key.push_back(static_cast<char>(h));
  key.push_back(failed ? 1 : 0);
  for (const std::uint8_t c : bar) key.push_back(static_cast<char>(c));
  return key;
}

int SolverState::Remaining() const {
  return static_cast<int>(
      std::count_if(at.begin(), at.end(), [](std::int16_t a) { return a != GONE; }));
}

SolverState SolverRules::Initial() const {
  SolverState state;
  for (const SolverBoard::Car& car : board.Cars()) {
    state.at.push_back(car.pipe < 0 ? static_cast<std::int16_t>(car.start) : SolverState::NOT_YET);
    state.hidden.push_back(car.hidden ? 1 : 0);
  }
  Settle(state);
  return state;
}

std::vector<SolverMove> SolverRules::Moves(const SolverState& state) const {
  std::vector<SolverMove> moves;
  if (state.failed) return moves;
  for (int i = 0; i < static_cast<int>(state.at.size()); ++i) {
    if (state.at[static_cast<std::size_t>(i)] < 0 || state.hidden[static_cast<std::size_t>(i)])
      continue;
    moves.push_back({i, true});
    moves.push_back({i, false});
  }
  return moves;
}

int SolverRules::FramesUntil(int nearFace, int drivingCentre, int length) {
  // The cast meets the face once centre + half length + reach passes it (strictly).
  return std::max(
      0, FloorDiv(nearFace - length * U / 2 - CAST_REACH - drivingCentre, SolverBoard::STEP) + 1);
}

bool SolverRules::Occupied(const SolverState& state, const Rect& box, int self,
                           bool carsOnly) const {
  const auto& cars = board.Cars();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (static_cast<int>(i) == self || state.at[i] < 0) continue;
    if (board.BodyOf(cars[i], state.at[i]).Overlaps(box)) return true;
  }
  if (carsOnly) return false;
  return std::any_of(board.Fixed().begin(), board.Fixed().end(),
                     [&](const Rect& r) { return r.Overlaps(box); });
}

std::optional<SolverState> SolverRules::Apply(const SolverState& state, SolverMove move) const {
  const auto index = static_cast<std::size_t>(move.car);
  if (state.failed || index >= state.at.size() || state.at[index] < 0 || state.hidden[index])
    return std::nullopt;
  const SolverBoard::Car& car = board.Cars()[index];
  const int direction = car.front * (move.forwards ? 1 : -1);
  const int centre = state.at[index];
  // Driving coordinates: distance along the direction of travel.
  const int drivingCentre = direction * centre;
  const int castBack = drivingCentre + car.length * U / 2 - CAST_BACK;
  const Span lane{car.lateral - CAST_HALF_WIDTH, car.lateral + CAST_HALF_WIDTH};

  int stopFrames = INT_MAX;
  const auto consider = [&](const Rect& r) {
    const Span across = Across(car, r);
    if (!(across.lo < lane.hi && lane.lo < across.hi)) return;
    const Span along = Along(car, r);
    const int nearFace = direction > 0 ? along.lo : -along.hi;
    const int farFace = direction > 0 ? along.hi : -along.lo;
    if (farFace <= castBack) return;  // behind the cast
    stopFrames = std::min(stopFrames, FramesUntil(nearFace, drivingCentre, car.length));
  };
  const auto& cars = board.Cars();
  for (std::size_t i = 0; i < cars.size(); ++i)
    if (i != index && state.at[i] >= 0) consider(board.BodyOf(cars[i], state.at[i]));
  for (const Rect& r : board.Fixed()) consider(r);

  const Span lot = Along(car, board.Lot());
  const int roadFrames = FramesUntil(direction > 0 ? lot.hi : -lot.lo, drivingCentre, car.length);

  SolverState next = state;
  const auto stopAt = [&](int frames) -> std::optional<SolverState> {
    if (frames == 0) return std::nullopt;
    next.at[index] = static_cast<std::int16_t>(centre + direction * frames * SolverBoard::STEP);
    Settle(next);
    return next;
  };
  // A stopper met in the same frame as the road wins: the game looks for stoppers first.
  if (stopFrames <= roadFrames) return stopAt(stopFrames);
  // A road cell without a path to the exit within the turn limit stops the car where it is.
  if (!PathSearch::AnyWithTurnLimit(board.Road(), board.RoadCellAhead(car, direction),
                                    VornConstants::MAX_TURN_COUNT))
    return stopAt(roadFrames);

  next.at[index] = SolverState::GONE;
  std::vector<std::optional<MatchObjectType>> bar;
  for (const std::uint8_t c : next.bar) bar.emplace_back(static_cast<MatchObjectType>(c));
  const std::size_t at = SlotBarRules::InsertionIndex(bar, car.color);
  bar.insert(bar.begin() + static_cast<std::ptrdiff_t>(at), car.color);
  next.arrivalBarSize = static_cast<int>(bar.size());
  const std::vector<std::size_t> merging = SlotBarRules::MergingIndices(bar, car.color);
  for (auto it = merging.rbegin(); it != merging.rend(); ++it)
    bar.erase(bar.begin() + static_cast<std::ptrdiff_t>(*it));
  if (merging.empty() && SlotBarRules::IsFull(bar.size(), board.Slots())) next.failed = true;
  next.bar.clear();
  for (const auto& c : bar) next.bar.push_back(static_cast<std::uint8_t>(*c));
  Settle(next);
  return next;
}

void SolverRules::Settle(SolverState& state) const {
  // A pipe pushes out its next car once no car stands in its mouth.
  for (const SolverBoard::Pipe& pipe : board.Pipes()) {
    for (int k = 0; k < pipe.count; ++k) {
      const auto car = static_cast<std::size_t>(pipe.firstCar + k);
      if (state.at[car] != SolverState::NOT_YET) continue;
      if (!Occupied(state, pipe.mouth, -1, true))
        state.at[car] = static_cast<std::int16_t>(board.Cars()[car].start);
      break;
    }
  }
  // A hidden car shows its colour once the cell in front of it or behind it is free.
  const auto& cars = board.Cars();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (!state.hidden[i] || state.at[i] < 0) continue;
    const int self = static_cast<int>(i);
    if (!Occupied(state, board.NeighbourCellOf(cars[i], state.at[i], 1), self, false) ||
        !Occupied(state, board.NeighbourCellOf(cars[i], state.at[i], -1), self, false))
      state.hidden[i] = 0;
  }
}

bool SolverRules::Doomed(const SolverState& state) const {
  // The cheapest triple still needs `missing` cars of one colour; the arrivals before the last
  // of them must all find room.
  std::map<std::uint8_t, int> counts;
  for (const std::uint8_t c : state.bar) ++counts[c];
  int missing = VornConstants::MERGE_COUNT;
  for (const auto& [colour, count] : counts)
    missing = std::min(missing, VornConstants::MERGE_COUNT - count);
  return static_cast<int>(state.bar.size()) + missing > board.Slots();
}

}  // namespace vorn::app
