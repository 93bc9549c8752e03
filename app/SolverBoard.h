#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/RoadGrid.h"

namespace vorn::app {

// A level's board as the solver sees it. Every collider of the game (car bodies, blocks, pipes,
// the road around the lot) is an axis-aligned rectangle in whole units of 1/120 cell, and a car
// driving straight advances a whole number of units per frame, so each test the game's physics
// makes (the straight drive's box cast, the hidden-colour and pipe-mouth area tests) is exact
// here, including where a bumped car really stops: short of its cell, not on it.
class SolverBoard {
 public:
  static constexpr int UNIT = 120;  // units per cell
  // Units a car drives per frame: speed 5 cells per second at 60 frames per second.
  static constexpr int STEP = 10;

  struct Rect {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    // Boxes that only touch do not overlap, as in the game's physics.
    [[nodiscard]] bool Overlaps(const Rect& o) const noexcept {
      return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1;
    }
  };

  struct Car {
    std::string id;      // "c1", or "p1.2" for the second car pipe p1 pushes out
    bool alongZ = true;  // drives along the grid's y (world z) axis, else along x
    int front = 1;       // +1 when its front points towards growing coordinates
    int lateral = 0;     // centre across its axis, in units
    int start = 0;       // centre along its axis when it appears, in units
    int length = 1;
    MatchObjectType color = MatchObjectType::Blue;
    bool hidden = false;
    int pipe = -1;  // the pipe that pushes it out, or -1 for a parked car
  };

  struct Pipe {
    std::string id;
    int firstCar = 0;  // index of its first car in Cars(); the others follow in queue order
    int count = 0;
    Rect mouth;  // the cell in front of it, where it pushes cars out
  };

  // Fails (with one line) for boards the solver cannot model: a cell spacing other than 1.
  [[nodiscard]] static std::optional<SolverBoard> From(const LevelLayout& level,
                                                       std::string& error);

  [[nodiscard]] const std::vector<Car>& Cars() const noexcept { return cars; }
  [[nodiscard]] const std::vector<Pipe>& Pipes() const noexcept { return pipes; }
  [[nodiscard]] const std::vector<Rect>& Fixed() const noexcept { return fixed; }
  [[nodiscard]] const Rect& Lot() const noexcept { return lot; }
  [[nodiscard]] const RoadGrid& Road() const noexcept { return road; }
  [[nodiscard]] int Slots() const noexcept { return slots; }

  // The body collider of a car whose centre is at `centre` along its axis.
  [[nodiscard]] Rect BodyOf(const Car& car, int centre) const noexcept;
  // The area test box of the cell in front of (+1) or behind (-1) a parked car.
  [[nodiscard]] Rect NeighbourCellOf(const Car& car, int centre, int side) const noexcept;
  // The road cell a car reaches driving out of the lot from `centre` towards `direction`
  // (+1 growing coordinates).
  [[nodiscard]] GridPos RoadCellAhead(const Car& car, int direction) const noexcept;

 private:
  std::vector<Car> cars;
  std::vector<Pipe> pipes;
  std::vector<Rect> fixed;  // blocks and pipes
  Rect lot;
  RoadGrid road;
  int slots = 7;
};

}  // namespace vorn::app
