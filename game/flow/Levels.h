#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Template.h"
#include "game/rules/LevelLayout.h"

namespace vorn {

// The controller class a level names unless it says otherwise.
[[nodiscard]] std::type_index DefaultLevelControllerType();

// A level description: which controller class loads it, and its id.
class ILevel {
 public:
  virtual ~ILevel() = default;
  [[nodiscard]] virtual std::type_index LevelControllerType() const = 0;
  [[nodiscard]] virtual const std::string& ID() const = 0;
  virtual void SetID(std::string id) = 0;
};

class BaseLevel : public ILevel {
 public:
  // Authored.
  std::type_index levelControllerType = DefaultLevelControllerType();
  std::string id;
  // Why the level's file was refused (empty: it was not). A refused level keeps its position in
  // the list, so that saved positions never move, and play skips it.
  std::string refusal;

  [[nodiscard]] std::type_index LevelControllerType() const override { return levelControllerType; }
  [[nodiscard]] const std::string& ID() const override { return id; }
  void SetID(std::string value) override { id = std::move(value); }
};

// A level played on a board: `levelprefab` builds the board (none: nothing is spawned).
class LevelData final : public BaseLevel {
 public:
  engine::Template levelprefab;
  // The board as authored in its level file, when it came from one.
  std::optional<LevelLayout> layout;
};

// A bonus level: loaded by the bonus controller, which spawns nothing.
class BonusLevelData final : public BaseLevel {};

// The ordered level list; positions are 0-based.
struct AllLevels {
  std::string name;  // where the list came from, for messages
  std::vector<std::unique_ptr<BaseLevel>> Levels;
  // Where a new player starts. The shipped list starts at 1 (position 0 is never reached by
  // normal play); a list of files given to a tool starts at its first file.
  int firstPosition = 1;
};

}  // namespace vorn
