/*
 * Finds layout faults without any search for a winning line, and returns them as text, empty when
 * there are none. RoadExits follows each car's line out of the lot and asks whether the road there
 * leads to the exit row; PipeMouths looks at what stands on or beside the cell each pipe pushes
 * into.
 */
#include "LevelStaticChecks.h"

#include <algorithm>

#include "game/core/VornConstants.h"
#include "game/rules/PathSearch.h"

namespace vorn::app {
namespace {

// The first cell outside the lot from `cell` going `step`.
GridPos LeaveLot(const LevelLayout& level, GridPos cell, GridPos step) {
  while (level.InLot(cell)) cell += step;
  return cell;
}

// Tells what never moves out of the way; parked cars do not count.
bool Fixed(const LevelLayout& level, GridPos cell) {
  return std::find(level.blocks.begin(), level.blocks.end(), cell) != level.blocks.end() ||
         std::any_of(level.pipes.begin(), level.pipes.end(),
                     [&](const PipeLayout& pipe) { return pipe.cell == cell; });
}

}  // namespace

std::vector<std::string> LevelStaticChecks::RoadExits(const LevelLayout& level) {
  std::vector<std::string> problems;
  const RoadGrid road = level.Road();
  // Cars in one column share their entry cells, so each cell is tested once and a problem names
  // the first car that reaches it.
  std::vector<GridPos> checked;
  const auto check = [&](const std::string& who, GridPos cell, Facing facing) {
    // Forwards, then backwards. The walk passes over whatever stands in the lot, so only the road
    // is judged.
    for (const int way : {1, -1}) {
      const GridPos entry = LeaveLot(level, cell, way * StepOf(facing));
      if (std::find(checked.begin(), checked.end(), entry) != checked.end()) continue;
      checked.push_back(entry);
      if (!road.Contains(entry))
        problems.push_back(who + " drives off the grid at " + ShowCell(entry) + ": no road there");
      // A closed cell is a wall the car bumps against, not a way out.
      else if (road.IsWalkable(entry) &&
               !PathSearch::AnyWithTurnLimit(road, entry, VornConstants::MAX_TURN_COUNT))
        problems.push_back("road cell " + ShowCell(entry) + " (reached by " + who +
                           ") has no path to the exit row within " +
                           std::to_string(VornConstants::MAX_TURN_COUNT) + " turns");
    }
  };
  for (const CarLayout& car : level.cars) check("car " + car.id, car.cell, car.facing);
  // Starts from the mouth, where a pushed car first stands. A pipe with an empty queue pushes
  // none.
  for (const PipeLayout& pipe : level.pipes)
    if (!pipe.queue.empty())
      check("pipe " + pipe.id + "'s cars", pipe.cell + StepOf(pipe.facing), pipe.facing);
  return problems;
}

std::vector<std::string> LevelStaticChecks::PipeMouths(const LevelLayout& level) {
  std::vector<std::string> problems;
  for (const PipeLayout& pipe : level.pipes) {
    const GridPos mouth = pipe.cell + StepOf(pipe.facing);
    const std::string name = "pipe " + pipe.id + "'s mouth " + ShowCell(mouth);
    if (Fixed(level, mouth)) problems.push_back(name + " is walled by a block or a pipe");
    // Both would see it free in the same step and push a car into it at once.
    for (const PipeLayout& other : level.pipes)
      if (&other < &pipe && other.cell + StepOf(other.facing) == mouth)
        problems.push_back(name + " is pipe " + other.id + "'s mouth too");
    for (const CarLayout& car : level.cars) {
      const std::vector<GridPos> cells = car.Cells();
      const GridPos step = StepOf(car.facing);
      // The first cell is the car's rear and the last its front, so these are the cells behind and
      // ahead. One open end is enough to pass.
      if (std::find(cells.begin(), cells.end(), mouth) != cells.end() &&
          Fixed(level, cells.front() - step) && Fixed(level, cells.back() + step))
        problems.push_back(name + " is held by car " + car.id + ", walled in at both ends");
      // Generated levels can fail here: Make keeps cars off a mouth, but not hidden ones from
      // standing next to it.
      if (car.hidden && (cells.front() - step == mouth || cells.back() + step == mouth))
        problems.push_back(name + " is where hidden car " + car.id + " looks for a free cell");
    }
  }
  return problems;
}

}  // namespace vorn::app
