/*
 * Converts a level layout into integer rectangles and car records, then answers where a car's
 * body, its neighbouring cells and its road exit lie. Parked cars are stored first, then each
 * pipe's queued cars in one consecutive block. Positions are centres along a car's own axis, so
 * the queries take the current centre as an argument and the board itself never changes during a
 * search.
 */
#include "SolverBoard.h"

namespace vorn::app {
namespace {

constexpr int U = SolverBoard::UNIT;
// Half sizes of the game's colliders, in units: a car body is 0.8 wide and (length - 0.2) long,
// blocks and pipes are 0.9 square.
constexpr int CAR_HALF_WIDTH = 48;
constexpr int FIXED_HALF = 54;

SolverBoard::Rect CellRect(GridPos cell, int half) {
  const int cx = cell.x * U + U / 2, cz = cell.y * U + U / 2;
  return {cx - half, cz - half, cx + half, cz + half};
}

// Half the length minus a tenth of a cell: 60 - 12 = 48 units for length 1, 120 - 12 = 108 for
// length 2.
int CarHalfLength(int length) { return length * U / 2 - U / 10; }

}  // namespace

std::optional<SolverBoard> SolverBoard::From(const LevelLayout& level, std::string& error) {
  if (level.spacing.x != 1 || level.spacing.y != 1) {
    error = level.id + ": the solver needs a cell spacing of [1, 1]";
    return std::nullopt;
  }
  SolverBoard board;
  board.slots = level.slots;
  board.road = level.Road();
  // The upper edge is the far side of the last cell, hence the + 1: cells 0 to 5 span 0 to 720
  // units.
  board.lot = {level.lotMin.x * U, level.lotMin.y * U, (level.lotMax.x + 1) * U,
               (level.lotMax.y + 1) * U};
  const auto addCar = [&](std::string id, GridPos cell, Facing facing, int length,
                          MatchObjectType color, bool hidden, int pipe) {
    Car car;
    car.id = std::move(id);
    const GridPos step = StepOf(facing);
    car.alongZ = step.y != 0;
    car.front = car.alongZ ? step.y : step.x;
    const int back = car.alongZ ? cell.y : cell.x;
    // The layout cell is the car's rear cell, and the centre lies (length - 1) / 2 cells towards
    // its front. A length 2 car at cell 3 facing up the axis gets 360 + 60 + 60 = 480, the border
    // of cells 3 and 4; facing down it gets 360.
    car.start = back * U + U / 2 + car.front * (length - 1) * U / 2;
    car.lateral = (car.alongZ ? cell.x : cell.y) * U + U / 2;
    car.length = length;
    car.color = color;
    car.hidden = hidden;
    car.pipe = pipe;
    board.cars.push_back(std::move(car));
  };
  for (const CarLayout& car : level.cars)
    addCar(car.id, car.cell, car.facing, car.length, car.color, car.hidden, -1);
  for (const GridPos cell : level.blocks) board.fixed.push_back(CellRect(cell, FIXED_HALF));
  for (const PipeLayout& pipe : level.pipes) {
    board.fixed.push_back(CellRect(pipe.cell, FIXED_HALF));
    const GridPos mouth = pipe.cell + StepOf(pipe.facing);
    // The car count is read before the queue is added, which makes it the index of this pipe's
    // first car. Likewise the pipe is pushed only after its cars, so that board.pipes.size() is
    // its own index while they are built.
    Pipe p{pipe.id, static_cast<int>(board.cars.size()), static_cast<int>(pipe.queue.size()),
           CellRect(mouth, U / 2)};
    for (std::size_t k = 0; k < pipe.queue.size(); ++k)
      addCar(pipe.id + "." + std::to_string(k + 1), mouth, pipe.facing, 1, pipe.queue[k], false,
             static_cast<int>(board.pipes.size()));
    board.pipes.push_back(std::move(p));
  }
  return board;
}

SolverBoard::Rect SolverBoard::BodyOf(const Car& car, int centre) const noexcept {
  const int half = CarHalfLength(car.length);
  if (car.alongZ)
    return {car.lateral - CAR_HALF_WIDTH, centre - half, car.lateral + CAR_HALF_WIDTH,
            centre + half};
  return {centre - half, car.lateral - CAR_HALF_WIDTH, centre + half, car.lateral + CAR_HALF_WIDTH};
}

SolverBoard::Rect SolverBoard::NeighbourCellOf(const Car& car, int centre,
                                               int side) const noexcept {
  // The game tests a cell-sized box at (length + 1) / 2 cells from the car's centre.
  const int along = centre + side * car.front * (car.length + 1) * U / 2;
  if (car.alongZ) return {car.lateral - U / 2, along - U / 2, car.lateral + U / 2, along + U / 2};
  return {along - U / 2, car.lateral - U / 2, along + U / 2, car.lateral + U / 2};
}

GridPos SolverBoard::RoadCellAhead(const Car& car, int direction) const noexcept {
  const int lateralCell = car.lateral / U;
  const int lo = car.alongZ ? lot.z0 : lot.x0, hi = car.alongZ ? lot.z1 : lot.x1;
  // The upper edge already names the first cell outside the lot, while the lower edge names the
  // first one inside and needs the - 1: a lot from 0 to 720 gives 6 and -1.
  const int cell = direction > 0 ? hi / U : lo / U - 1;
  return car.alongZ ? GridPos{lateralCell, cell} : GridPos{cell, lateralCell};
}

}  // namespace vorn::app
