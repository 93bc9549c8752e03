/*
 * Finds the lanes whose cars nothing outside the lane can touch, so that a search can ignore where
 * those cars stand. The constructor groups parked cars into lanes, computes the strip each lane
 * can reach, and rejects lanes whose strip meets another lane or anything else that reaches into
 * the board. MayLeave and Canonicalize then work from the stored order and starts. The board is
 * held by reference and must outlive this object.
 */
#include "game/rules/FreeLanes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "game/rules/Tuning.h"

namespace vorn::rules {
namespace {

using Car = BoardGeometry::Car;

// Half the width of everything a driving car touches: its body and its cast ahead.
constexpr int STRIP_HALF =
    std::max(Tuning::Units(Tuning::CAR_WIDTH) / 2, Tuning::Units(Tuning::CAST_HALF_WIDTH));

// Where a car can ever be, body and cast: its strip along its axis, from the fixed obstacle (or
// the lot's edge, with a cell to spare) behind its start to the one ahead.
Rect Reach(const BoardGeometry& board, const Car& car) {
  const Rect lot = board.Lot();
  const int spare = std::max(board.CellX(), board.CellZ()) + car.length * Tuning::UNITS_PER_WORLD;
  int lo = (car.alongZ ? lot.z0 : lot.x0) - spare;
  int hi = (car.alongZ ? lot.z1 : lot.x1) + spare;
  const Rect body = board.BodyOf(car, car.start);
  const int bodyLo = car.alongZ ? body.z0 : body.x0, bodyHi = car.alongZ ? body.z1 : body.x1;
  const auto strip = [&](int from, int to) {
    return car.alongZ ? Rect{car.lateral - STRIP_HALF, from, car.lateral + STRIP_HALF, to}
                      : Rect{from, car.lateral - STRIP_HALF, to, car.lateral + STRIP_HALF};
  };
  // Each obstacle narrows the strip that the next one is tested against. With a body from 10 to 30
  // and a strip from -20 to 120, an obstacle at 60 to 70 cuts hi to 60, and one at 80 to 90 no
  // longer overlaps.
  for (const Rect& fixed : board.Fixed()) {
    if (!fixed.Overlaps(strip(lo, hi))) continue;
    const int near = car.alongZ ? fixed.z0 : fixed.x0, far = car.alongZ ? fixed.z1 : fixed.x1;
    if (near >= bodyHi) hi = std::min(hi, near);
    if (far <= bodyLo) lo = std::max(lo, far);
  }
  return strip(lo, hi);
}

}  // namespace

FreeLanes::FreeLanes(const BoardGeometry& board)
    : board_(board), free_(static_cast<std::size_t>(board.ParkedCount()), 0) {
  const auto& cars = board.Cars();
  // Lanes of parked cars, each with the union of its cars' reaches.
  std::map<std::pair<bool, int>, std::vector<int>> lanes;
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const Car& car = cars[static_cast<std::size_t>(i)];
    lanes[{car.alongZ, car.lateral}].push_back(i);
  }
  struct Found {
    std::vector<int> cars;
    Rect reach;
    bool free = true;
  };
  std::vector<Found> list;
  for (auto& [axis, members] : lanes) {
    // The union starts from a member's own reach, since an empty Rect would pull it to the origin.
    // A lane exists only once a car was added, so front() is valid.
    Found lane{members, Reach(board, cars[static_cast<std::size_t>(members.front())]), true};
    for (const int i : members) {
      const Car& car = cars[static_cast<std::size_t>(i)];
      lane.reach = lane.reach.Union(Reach(board, car));
      if (car.hidden) lane.free = false;
    }
    list.push_back(std::move(lane));
  }
  // What else reaches into the board: the pipes' cars, the pipes' mouths, hidden cars' tests.
  std::vector<Rect> others;
  for (const BoardGeometry::Pipe& pipe : board.Pipes()) {
    others.push_back(pipe.mouth);
    // One car stands for the whole queue: a pipe's cars share the mouth cell, facing and length,
    // hence the same reach.
    if (pipe.count > 0)
      others.push_back(Reach(board, cars[static_cast<std::size_t>(pipe.firstCar)]));
  }
  for (int i = 0; i < board.ParkedCount(); ++i) {
    const Car& car = cars[static_cast<std::size_t>(i)];
    if (!car.hidden) continue;
    others.push_back(board.NeighbourCellOf(car, car.start, 1));
    others.push_back(board.NeighbourCellOf(car, car.start, -1));
  }
  for (std::size_t a = 0; a < list.size(); ++a) {
    // Lanes already ruled out are still compared, because their cars can reach into others all the
    // same.
    for (std::size_t b = a + 1; b < list.size(); ++b)
      if (list[a].reach.Overlaps(list[b].reach)) list[a].free = list[b].free = false;
    if (std::any_of(others.begin(), others.end(),
                    [&](const Rect& r) { return r.Overlaps(list[a].reach); }))
      list[a].free = false;
  }
  places_.resize(free_.size());
  const Rect lot = board.Lot();
  for (Found& lane : list) {
    if (!lane.free) continue;
    any_ = true;
    std::sort(lane.cars.begin(), lane.cars.end(), [&](int a, int b) {
      return cars[static_cast<std::size_t>(a)].start < cars[static_cast<std::size_t>(b)].start;
    });
    for (std::size_t k = 0; k < lane.cars.size(); ++k) {
      const auto i = static_cast<std::size_t>(lane.cars[k]);
      free_[i] = 1;
      const Car& car = cars[i];
      const Rect reach = Reach(board, car);
      // lanes_.size() is this lane's index because the lane is appended only after the loop. An
      // end is open when the reach passes the lot's edge: in a lot from 0 to 100, a reach cut at
      // 60 leaves openAbove false.
      places_[i] = {static_cast<int>(lanes_.size()), static_cast<int>(k),
                    (car.alongZ ? reach.z0 : reach.x0) < (car.alongZ ? lot.z0 : lot.x0),
                    (car.alongZ ? reach.z1 : reach.x1) > (car.alongZ ? lot.z1 : lot.x1)};
    }
    lanes_.push_back(std::move(lane.cars));
  }
}

// Only for a car of a free lane; any other has lane -1 and no entry to look up. Driving backwards
// with front -1 heads upwards, as forwards with front 1 does. In a lane {4, 7, 2}, car 7 may leave
// upwards only once car 2 is gone.
bool FreeLanes::MayLeave(const PlayState& state, Move move) const {
  const auto car = static_cast<std::size_t>(move.car);
  const Place& place = places_[car];
  const std::vector<int>& lane = lanes_[static_cast<std::size_t>(place.lane)];
  const bool above = board_.Cars()[car].front == (move.forwards ? 1 : -1);
  if (!(above ? place.openAbove : place.openBelow)) return false;
  const auto present = [&](int other) {
    return state.at[static_cast<std::size_t>(other)] != PlayState::GONE;
  };
  const auto at = lane.begin() + place.index;
  return above ? std::none_of(at + 1, lane.end(), present)
               : std::none_of(lane.begin(), at, present);
}

// Changes only the places of parked cars, so cars that have left stay gone. LineProbe calls it
// before taking a state's key, which lets states that differ only in these places share one entry.
void FreeLanes::Canonicalize(PlayState& state) const {
  if (!any_) return;
  const auto& cars = board_.Cars();
  for (std::size_t i = 0; i < free_.size(); ++i)
    if (free_[i] != 0 && state.at[i] != PlayState::GONE)
      state.at[i] = static_cast<std::int16_t>(cars[i].start);
}

}  // namespace vorn::rules
