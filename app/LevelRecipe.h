#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vorn::app {

// What vorn generate makes levels of: the board, its pieces and the difficulty to hit.
struct LevelRecipe {
  int width = 7, height = 8;  // the grid; the lot is all of it but a ring of road
  bool lanes = true;          // cars face up or down only, in columns; else any way
  int colours = 4;
  int cars = 18;  // parked cars
  int slots = 7;  // the bar
  int longCars = 0;
  int hidden = 0;
  int pipes = 0;
  int pipeCars = 3;  // in each pipe's queue
  int closedRoad = 0;
  int blocks = 0;
  double minDifficulty = 0, maxDifficulty = 100;
  double minLookTwo = 0;  // the least win rate of the 2-move look-ahead persona
  int tries = 400;        // candidates, from the seed on

  // Reads a recipe file; on a problem, none and `error` says what.
  [[nodiscard]] static std::optional<LevelRecipe> Read(const std::filesystem::path& file,
                                                       std::string& error);
};

}  // namespace vorn::app
