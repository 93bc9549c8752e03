#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/rules/LevelLayout.h"
#include "game/rules/Tuning.h"

namespace vorn {

class Barrel;
class Block;
class GridManager;
class MatchObjectsData;
class Pipe;
class Vehicle;

// Layers of the board's colliders. Cars are on layer 6, the one the vehicle input picks.
struct BoardLayers {
  static constexpr int CAR = 6;
  static constexpr int ROAD = 7;
  static constexpr int OBSTACLE = 8;
  static constexpr int WAY = 9;
  // Driving straight and the hidden-colour test: cars, road cells, blocks and pipes.
  static constexpr engine::LayerMask INSIDE = (1u << CAR) | (1u << ROAD) | (1u << OBSTACLE);
  // On the road: cars and the way colliders they put ahead of themselves.
  static constexpr engine::LayerMask OUTSIDE = (1u << CAR) | (1u << WAY);
};

// Tuning of the board's templates.
struct BoardSettings {
  float dragActivateDistance = rules::Tuning::DRAG_ACTIVATE_DISTANCE;  // along the car's axis
  float pipeScaleDuration = 0.3f;
};

// The root of a level's board: the grid with every cell, the cars, blocks, pipes, barrels and
// the slot bar's place in front of row 0 (the slot bar itself is built there by its own code).
class Board final : public engine::Component {
 public:
  // The board of a level as a template; the level is copied in.
  [[nodiscard]] static engine::Template TemplateOf(const LevelLayout& layout,
                                                   const BoardSettings& settings = {});
  // A car as the board and its pipes make them; root: MatchObject.
  [[nodiscard]] static engine::Template CarTemplate(int length, MatchObjectType color, bool hidden,
                                                    std::shared_ptr<const MatchObjectsData> palette,
                                                    const BoardSettings& settings = {});

  [[nodiscard]] GridManager* GetGridManager() const noexcept { return gridManager.Get(); }
  // A car by its level id, or an emitted car by "<pipe id>.<k>"; null when there is none (yet).
  [[nodiscard]] Vehicle* FindCar(std::string_view id) const;
  // The level's cars and the emitted ones that exist now.
  [[nodiscard]] std::vector<Vehicle*> Cars() const;
  [[nodiscard]] Pipe* FindPipe(std::string_view id) const;
  [[nodiscard]] const std::vector<engine::Ref<Block>>& Blocks() const noexcept { return blocks; }
  [[nodiscard]] const std::vector<engine::Ref<Barrel>>& Barrels() const noexcept { return barrels; }
  // Where the slot bar goes: centred on the grid, one cell in front of row 0.
  [[nodiscard]] engine::GameObject* SlotBar() const noexcept { return slotBar.Get(); }
  [[nodiscard]] int SlotCount() const noexcept { return slots; }
  // The bar gained a slot (the extra slot booster).
  void AddSlot() noexcept { ++slots; }
  [[nodiscard]] const std::optional<std::string>& Onboarding() const noexcept { return onboarding; }
  [[nodiscard]] const std::string& LevelId() const noexcept { return levelId; }
  [[nodiscard]] engine::Vec3 CellPosition(GridPos cell) const;

 private:
  friend class BoardBuilder;

  std::string levelId;
  engine::Ref<GridManager> gridManager;
  std::map<std::string, engine::Ref<Vehicle>, std::less<>> cars;
  std::map<std::string, engine::Ref<Pipe>, std::less<>> pipes;
  std::vector<engine::Ref<Block>> blocks;
  std::vector<engine::Ref<Barrel>> barrels;
  engine::Ref<engine::GameObject> slotBar;
  int slots = 7;
  std::optional<std::string> onboarding;
};

}  // namespace vorn
