#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/rules/MatchObjectType.h"
#include "game/rules/RoadGrid.h"

namespace vorn {

// Where a piece points on the board: up = +z, down = -z, right = +x, left = -x.
enum class Facing { Up, Down, Left, Right };

[[nodiscard]] GridPos StepOf(Facing facing);
[[nodiscard]] std::optional<Facing> FacingFromName(std::string_view name);

struct CarLayout {
  std::string id;
  GridPos cell;  // the car's back end; it covers `length` cells towards `facing`
  Facing facing = Facing::Up;
  int length = 1;
  MatchObjectType color = MatchObjectType::Blue;
  bool hidden = false;

  [[nodiscard]] std::vector<GridPos> Cells() const;
};

struct PipeLayout {
  std::string id;
  GridPos cell;
  Facing facing = Facing::Up;  // emits one-cell cars into the neighbouring cell this way
  std::vector<MatchObjectType> queue;
};

// A picture tutorial the ready state shows before the level's first touch.
struct LevelTutorialInfo {
  std::string sprite;  // name of the picture
  std::string text;    // its caption
};

// One level's board as authored in data/levels/*.json.
struct LevelLayout {
  std::string id;
  std::string controller = "DefaultLevelController";
  GridPos gridSize{0, 0};
  glm::vec2 spacing{1, 1};
  GridPos lotMin{0, 0}, lotMax{0, 0};  // inclusive corners of the parking area
  std::vector<GridPos> blockedRoad;
  int slots = 7;
  std::optional<std::string> onboarding;  // id of the car the first hint points at
  std::vector<CarLayout> cars;
  std::vector<GridPos> blocks;
  std::vector<PipeLayout> pipes;
  std::vector<GridPos> barrels;
  std::vector<LevelTutorialInfo> tutorialInfos;

  [[nodiscard]] bool InLot(GridPos p) const {
    return p.x >= lotMin.x && p.y >= lotMin.y && p.x <= lotMax.x && p.y <= lotMax.y;
  }
  // Road cells walkable unless blocked; lot cells are not part of the road.
  [[nodiscard]] RoadGrid Road() const;
};

}  // namespace vorn
