#pragma once
#include <cmath>

namespace vorn::rules {

// The sizes and speeds the rules of play measure with, in world units (a cell is one unit at the
// default spacing) and seconds. The board's templates build the cars' and obstacles' colliders
// and speeds from these, and the rules compute with the same numbers in whole units of
// 1/UNITS_PER_WORLD, so a change to a car's speed or size is one edit here.
struct Tuning {
  static constexpr int MERGE_COUNT = 3;     // cars of one colour that merge
  static constexpr int MAX_TURN_COUNT = 5;  // direction changes a road path may have

  static constexpr float CAR_SPEED = 5;          // world units per second, straight and on the road
  static constexpr float CAR_WIDTH = 0.8f;       // a car body's width and height
  static constexpr float CAR_LENGTH_GAP = 0.2f;  // a body is its length in cells minus this
  static constexpr float OBSTACLE_SIZE = 0.9f;   // blocks and pipes, square
  static constexpr float DRAG_ACTIVATE_DISTANCE = 0.5f;  // drag along the axis that starts a car
  // The straight drive's cast ahead of a car: one cell wide, this deep each way, this far ahead.
  static constexpr float CAST_HALF_WIDTH = 0.5f;
  static constexpr float CAST_HALF_DEPTH = 0.05f;
  static constexpr float CAST_REACH = 0.2f;
  // The area tests of a hidden car's neighbours and of a pipe's mouth: boxes this half size.
  static constexpr float AREA_HALF = 0.5f;

  // The rules' whole unit; a straight drive advances STEP units at a time.
  static constexpr int UNITS_PER_WORLD = 120;
  static constexpr float STEP_SECONDS = 1.0f / 60.0f;
  [[nodiscard]] static constexpr int Units(float world) {
    return static_cast<int>(world * UNITS_PER_WORLD + (world < 0 ? -0.5f : 0.5f));
  }
  [[nodiscard]] static constexpr float World(int units) {
    return static_cast<float>(units) / UNITS_PER_WORLD;
  }
  static constexpr int STEP = static_cast<int>(CAR_SPEED * STEP_SECONDS * UNITS_PER_WORLD + 0.5f);
};

static_assert(Tuning::STEP == 10, "a straight drive steps whole units");

}  // namespace vorn::rules
