#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vorn {

class MatchObject;

enum class LevelElementType { None = 0, Barrel = 1, Ice = 2, Pipe = 3, Bomb = 4 };

// A special piece on the board besides cars and blocks.
class LevelElementBase : public engine::Component {
 public:
  [[nodiscard]] LevelElementType GetLevelElementType() const noexcept { return levelElementType; }
  [[nodiscard]] bool IsActive() const noexcept { return isActive; }

  virtual void SetCharacterAndShow(MatchObject* character);
  // What the element does once the space next to it has been cleared.
  virtual void NeigborDestroyAction() = 0;
  virtual void Show() { isActive = true; }
  virtual void Hide() { isActive = false; }

 protected:
  explicit LevelElementBase(LevelElementType type) : levelElementType(type) {}

  engine::Ref<MatchObject> matchObject;
  bool isActive = false;

 private:
  LevelElementType levelElementType;
};

}  // namespace vorn
