/*
 * Turns an authored level into car records and whole-unit rectangles, then answers where a car's
 * body, sweep, neighbouring cell or exit onto the road lies. The constructor does the building and
 * the other methods only read what it stored. Order carries meaning: parked cars come before pipe
 * cars and blocks before pipes, so an index alone tells the two kinds apart. Callers pass a car's
 * current centre, since only its start is kept here.
 */
#include "game/rules/BoardGeometry.h"

#include <algorithm>

#include "game/rules/Tuning.h"

namespace vorn::rules {
namespace {

// A cell's size in units, even so that its half is whole.
int CellUnits(float spacing) { return 2 * std::max(1, Tuning::Units(spacing * 0.5f)); }

constexpr int CAR_HALF_WIDTH = Tuning::Units(Tuning::CAR_WIDTH) / 2;
constexpr int FIXED_HALF = Tuning::Units(Tuning::OBSTACLE_SIZE) / 2;
constexpr int AREA_HALF = Tuning::Units(Tuning::AREA_HALF);

int CarHalfLength(int length) {
  return (length * Tuning::UNITS_PER_WORLD - Tuning::Units(Tuning::CAR_LENGTH_GAP)) / 2;
}

}  // namespace

// Also covers the ground between rectangles that lie apart. A default Rect would stretch the
// result to the origin, so a running union has to begin with a real rectangle.
Rect Rect::Union(const Rect& o) const noexcept {
  return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
}

BoardGeometry::BoardGeometry(const LevelLayout& level)
    : road(level.Road()),
      slots(level.slots),
      cellX(CellUnits(level.spacing.x)),
      cellZ(CellUnits(level.spacing.y)) {
  // lotMax is inclusive, hence the + 1: with 10-unit cells, cells 1 to 3 give the edges 10 and 40.
  lot = {level.lotMin.x * cellX, level.lotMin.y * cellZ, (level.lotMax.x + 1) * cellX,
         (level.lotMax.y + 1) * cellZ};
  const auto addCar = [&](std::string id, GridPos cell, Facing facing, int length,
                          MatchObjectType color, bool hidden, int pipe, int inPipe) {
    Car car;
    car.id = std::move(id);
    const GridPos step = StepOf(facing);
    car.alongZ = step.y != 0;
    car.front = car.alongZ ? step.y : step.x;
    const int size = Cell(car.alongZ);
    // The centre of the back cell, moved half a cell towards the front for each further cell. With
    // 10-unit cells, cell 2 and length 3, that is 25 + 10 = 35 for front 1 and 25 - 10 = 15 for
    // front -1. Cell sizes are even, so the halves are exact.
    car.start =
        (car.alongZ ? cell.y : cell.x) * size + size / 2 + car.front * (length - 1) * size / 2;
    car.lateral = car.alongZ ? cell.x * cellX + cellX / 2 : cell.y * cellZ + cellZ / 2;
    car.length = length;
    car.color = color;
    car.hidden = hidden;
    car.pipe = pipe;
    car.inPipe = inPipe;
    cars.push_back(std::move(car));
  };
  for (const CarLayout& car : level.cars)
    addCar(car.id, car.cell, car.facing, car.length, car.color, car.hidden, -1, 0);
  parked = static_cast<int>(cars.size());
  for (const GridPos cell : level.blocks) fixed.push_back(CellRect(cell, FIXED_HALF, FIXED_HALF));
  blockCount = static_cast<int>(fixed.size());
  for (const PipeLayout& pipe : level.pipes) {
    fixed.push_back(CellRect(pipe.cell, FIXED_HALF, FIXED_HALF));
    const GridPos mouth = pipe.cell + StepOf(pipe.facing);
    // Recorded before its cars are added, so cars.size() is the index of its first car and
    // pipes.size() - 1 below is the pipe's own index.
    pipes.push_back({pipe.id, static_cast<int>(cars.size()), static_cast<int>(pipe.queue.size()),
                     CellRect(mouth, AREA_HALF, AREA_HALF)});
    for (std::size_t k = 0; k < pipe.queue.size(); ++k)
      addCar(pipe.id + "." + std::to_string(k + 1), mouth, pipe.facing, 1, pipe.queue[k], false,
             static_cast<int>(pipes.size()) - 1, static_cast<int>(k));
  }
}

std::optional<int> BoardGeometry::CarIndex(std::string_view id) const {
  for (int i = 0; i < parked; ++i)
    if (cars[static_cast<std::size_t>(i)].id == id) return i;
  // "<pipe>.<k>": found from the pipe, without a walk over its whole queue.
  const std::size_t dot = id.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view pipeId = id.substr(0, dot);
  for (const Pipe& pipe : pipes) {
    if (pipe.id != pipeId) continue;
    int k = 0;
    for (const char c : id.substr(dot + 1)) {
      if (c < '0' || c > '9' || k > pipe.count) return std::nullopt;
      k = k * 10 + (c - '0');
    }
    // An id that ends in the dot leaves k at 0 and returns before front() would read an empty
    // view. A leading zero is refused, so each car has one spelling: with firstCar 5, "p1.2" gives
    // 6 and "p1.02" gives none.
    if (k < 1 || k > pipe.count || id.substr(dot + 1).front() == '0') return std::nullopt;
    return pipe.firstCar + k - 1;
  }
  return std::nullopt;
}

Rect BoardGeometry::CellRect(GridPos cell, int halfX, int halfZ) const noexcept {
  const int cx = cell.x * cellX + cellX / 2, cz = cell.y * cellZ + cellZ / 2;
  return {cx - halfX, cz - halfZ, cx + halfX, cz + halfZ};
}

Rect BoardGeometry::BodyOf(const Car& car, int centre) const noexcept {
  const int half = CarHalfLength(car.length);
  if (car.alongZ)
    return {car.lateral - CAR_HALF_WIDTH, centre - half, car.lateral + CAR_HALF_WIDTH,
            centre + half};
  return {centre - half, car.lateral - CAR_HALF_WIDTH, centre + half, car.lateral + CAR_HALF_WIDTH};
}

Rect BoardGeometry::SweptBy(const Car& car, int from, int to) const noexcept {
  return BodyOf(car, from).Union(BodyOf(car, to));
}

Rect BoardGeometry::NeighbourCellOf(const Car& car, int centre, int side) const noexcept {
  // The game tests a one-unit box (length + 1) / 2 units from the car's centre.
  const int along = centre + side * car.front * (car.length + 1) * Tuning::UNITS_PER_WORLD / 2;
  if (car.alongZ)
    return {car.lateral - AREA_HALF, along - AREA_HALF, car.lateral + AREA_HALF, along + AREA_HALF};
  return {along - AREA_HALF, car.lateral - AREA_HALF, along + AREA_HALF, car.lateral + AREA_HALF};
}

GridPos BoardGeometry::RoadCellAhead(const Car& car, int direction) const noexcept {
  const int across = car.alongZ ? car.lateral / cellX : car.lateral / cellZ;
  const int size = Cell(car.alongZ);
  const int lo = car.alongZ ? lot.z0 : lot.x0, hi = car.alongZ ? lot.z1 : lot.x1;
  // Both edges are whole multiples of the cell size and hi is exclusive: edges 10 and 40 with
  // 10-unit cells give road cell 4 upwards and 0 downwards.
  const int cell = direction > 0 ? hi / size : lo / size - 1;
  return car.alongZ ? GridPos{across, cell} : GridPos{cell, across};
}

}  // namespace vorn::rules
