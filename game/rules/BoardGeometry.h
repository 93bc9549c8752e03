#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/rules/LevelLayout.h"
#include "game/rules/RoadGrid.h"

namespace vorn::rules {

// A rectangle on the ground in whole units (Tuning::UNITS_PER_WORLD per world unit), x across the
// board and z along it. Boxes that only touch do not overlap, as in the game's physics.
struct Rect {
  int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  [[nodiscard]] bool Overlaps(const Rect& o) const noexcept {
    return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1;
  }
  [[nodiscard]] Rect Union(const Rect& o) const noexcept;
};

// What never changes while a level is played: where every car starts, its axis, length and
// colour, the blocks and pipes, the lot and the road. Every collider of the board is an
// axis-aligned rectangle in whole units and a straight drive advances a whole number of units a
// step, so the rules' tests are exact integer tests.
class BoardGeometry {
 public:
  struct Car {
    std::string id;      // "c1", or "p1.2" for the second car pipe p1 pushes out
    bool alongZ = true;  // drives along the grid's y (world z) axis, else along x
    int front = 1;       // +1 when its front points towards growing coordinates
    int lateral = 0;     // centre across its axis, in units
    int start = 0;       // centre along its axis when it appears, in units
    int length = 1;
    MatchObjectType color = MatchObjectType::Blue;
    bool hidden = false;
    int pipe = -1;   // the pipe that pushes it out, or -1 for a parked car
    int inPipe = 0;  // its place in that pipe's queue, from 0
  };

  struct Pipe {
    std::string id;
    int firstCar = 0;  // index of its first car in Cars(); the others follow in queue order
    int count = 0;
    Rect mouth;  // the cell in front of it, where it pushes cars out
  };

  // What a fixed rectangle is: the blocks come first in Fixed(), then the pipes.
  enum class FixedKind { Block, Pipe };

  explicit BoardGeometry(const LevelLayout& level);

  [[nodiscard]] const std::vector<Car>& Cars() const noexcept { return cars; }
  [[nodiscard]] int ParkedCount() const noexcept { return parked; }
  [[nodiscard]] const std::vector<Pipe>& Pipes() const noexcept { return pipes; }
  [[nodiscard]] const std::vector<Rect>& Fixed() const noexcept { return fixed; }
  [[nodiscard]] FixedKind KindOfFixed(int index) const noexcept {
    return index < blockCount ? FixedKind::Block : FixedKind::Pipe;
  }
  [[nodiscard]] int BlockCount() const noexcept { return blockCount; }
  [[nodiscard]] const Rect& Lot() const noexcept { return lot; }
  [[nodiscard]] const RoadGrid& Road() const noexcept { return road; }
  [[nodiscard]] int Slots() const noexcept { return slots; }
  // The index in Cars() of a car by its id, or none.
  [[nodiscard]] std::optional<int> CarIndex(std::string_view id) const;

  // The body collider of a car whose centre is at `centre` along its axis.
  [[nodiscard]] Rect BodyOf(const Car& car, int centre) const noexcept;
  // The area a car's body sweeps driving between two centres along its axis.
  [[nodiscard]] Rect SweptBy(const Car& car, int from, int to) const noexcept;
  // The area test box of the cell in front of (+1) or behind (-1) a car.
  [[nodiscard]] Rect NeighbourCellOf(const Car& car, int centre, int side) const noexcept;
  // The road cell a car reaches driving out of the lot towards `direction` (+1 growing
  // coordinates).
  [[nodiscard]] GridPos RoadCellAhead(const Car& car, int direction) const noexcept;
  // Cell (x, y) covers [x * CellX(), (x + 1) * CellX()) by [y * CellZ(), (y + 1) * CellZ())
  // units, a unit being 1/UNITS_PER_WORLD of the board's space, as the board places its cells.
  [[nodiscard]] int CellX() const noexcept { return cellX; }
  [[nodiscard]] int CellZ() const noexcept { return cellZ; }

 private:
  [[nodiscard]] Rect CellRect(GridPos cell, int halfX, int halfZ) const noexcept;
  [[nodiscard]] int Cell(bool alongZ) const noexcept { return alongZ ? cellZ : cellX; }

  std::vector<Car> cars;
  int parked = 0;
  std::vector<Pipe> pipes;
  std::vector<Rect> fixed;  // blocks, then pipes
  int blockCount = 0;
  Rect lot;
  RoadGrid road;
  int slots = 7;
  int cellX = 0, cellZ = 0;  // a cell's size in units
};

}  // namespace vorn::rules
