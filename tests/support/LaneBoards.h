#pragma once
// Boards for the solver's tests and benchmarks, made from a seed; not a level tool. The default
// is the hard kind: a 12x12 grid whose 10x10 lot holds 69 one-cell cars in lanes (all facing up
// or down, or all left or right), 23 triples of the seven colours and a three-slot bar, so that
// cars must leave three of a colour at a time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/rules/LevelLayout.h"

namespace vorn::testing {

struct LaneBoardShape {
  int lot = 10;        // the lot is lot x lot cells inside a ring of road
  int cars = 69;       // one-cell cars, a multiple of three
  bool mixed = false;  // cars face all four ways instead of lanes of one axis
  int blocks = 0;      // blocks on free cells of the lot
  int hidden = 0;      // cars whose colour starts hidden
  int slots = 3;
};

inline LevelLayout LaneBoard(std::uint32_t seed, LaneBoardShape shape = {}) {
  std::mt19937 random(seed);
  LevelLayout level;
  level.id = "lanes-" + std::to_string(seed);
  level.gridSize = {shape.lot + 2, shape.lot + 2};
  level.lotMin = {1, 1};
  level.lotMax = {shape.lot, shape.lot};
  level.slots = shape.slots;
  std::vector<GridPos> cells;
  for (int y = 1; y <= shape.lot; ++y)
    for (int x = 1; x <= shape.lot; ++x) cells.push_back({x, y});
  std::shuffle(cells.begin(), cells.end(), random);
  const auto take = [&](int count) {
    std::vector<GridPos> taken(cells.end() - count, cells.end());
    cells.resize(cells.size() - static_cast<std::size_t>(count));
    std::sort(taken.begin(), taken.end(),
              [](GridPos a, GridPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return taken;
  };
  level.blocks = take(shape.blocks);
  const std::vector<GridPos> carCells = take(shape.cars);
  // Three triples of every colour first, then triples of random colours.
  std::vector<MatchObjectType> colours;
  for (int triple = 0; triple < shape.cars / 3; ++triple) {
    const MatchObjectType colour =
        triple < 21 ? ALL_MATCH_OBJECT_TYPES[triple % 7]
                    : ALL_MATCH_OBJECT_TYPES[std::uniform_int_distribution<int>(0, 6)(random)];
    colours.insert(colours.end(), 3, colour);
  }
  std::shuffle(colours.begin(), colours.end(), random);
  std::vector<char> hidden(carCells.size(), 0);
  std::fill_n(hidden.begin(), std::min<std::size_t>(hidden.size(), shape.hidden), 1);
  std::shuffle(hidden.begin(), hidden.end(), random);
  const bool vertical = (random() & 1u) != 0;
  for (std::size_t i = 0; i < carCells.size(); ++i) {
    CarLayout car;
    car.id = "c" + std::to_string(i + 1);
    car.cell = carCells[i];
    const unsigned way = random() & 3u;
    if (shape.mixed)
      car.facing = std::array{Facing::Up, Facing::Down, Facing::Left, Facing::Right}[way];
    else
      car.facing = vertical ? ((way & 1u) != 0 ? Facing::Up : Facing::Down)
                            : ((way & 1u) != 0 ? Facing::Right : Facing::Left);
    car.color = colours[i];
    car.hidden = hidden[i] != 0;
    level.cars.push_back(car);
  }
  return level;
}

}  // namespace vorn::testing
