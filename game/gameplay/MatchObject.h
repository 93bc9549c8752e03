#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/rules/MatchObjectType.h"

namespace vorn {

class FaceHandler;
class Vehicle;

// A car's colour: paints the body, shows the face or the question mark, and carries the flags
// the slot bar tracks the car by once it has left the board. Lives on the car's own object, so
// moving or deactivating it moves or deactivates the whole car.
class MatchObject final : public engine::Component {
 public:
  // What a car template wires up.
  struct Parts {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::GameObject> faceParent;
    engine::Ref<engine::GameObject> questionMarkParent;
    engine::MaterialPtr hideMaterial;
    int materialIndex = 0;
    std::shared_ptr<const MatchObjectsData> palette;
    engine::Ref<FaceHandler> faceHandler;
  };

  MatchObject(Parts parts, MatchObjectType type, bool hideType);

  [[nodiscard]] MatchObjectType GetMatchObjectType() const noexcept { return matchObjectType; }
  [[nodiscard]] bool IsMerging() const noexcept { return isMerging; }
  void SetIsMerging(bool merging) noexcept { isMerging = merging; }
  [[nodiscard]] bool IsFree() const noexcept { return isFree; }
  [[nodiscard]] bool OnSlot() const noexcept { return onSlot; }
  [[nodiscard]] bool HideTypeFlag() const noexcept { return hideType; }

  // The slot bar takes the car: once only, it switches the car to OnSlot (colliders off).
  void StartMovingToSlot(float objectMoveDuration);
  void SetOnSlot() noexcept { onSlot = true; }
  // Undo: the car is back on the board, free to be dragged again.
  void ReturnFromSlot() noexcept {
    isFree = true;
    onSlot = false;
  }
  void Deactivate();

  void ChangeType(MatchObjectType type);
  void HideType();
  void ShowType();

  // Authoring operations.
  void HideTypeChange(bool hide);
  void SetDefaultMaterials();
  void RefreshType() { ChangeType(matchObjectType); }

  [[nodiscard]] Vehicle* GetVehicle();

 protected:
  // Shows the face of the authored colour: face 1 to 7 by the colour's value.
  void OnCreate() override;

 private:
  void PaintSlot(const engine::MaterialPtr& material);

  engine::Ref<Vehicle> _vehicleBase;
  engine::MaterialPtr hideMaterial;
  engine::Ref<engine::MeshRenderer> m_renderer;
  engine::Ref<engine::GameObject> faceParent;
  engine::Ref<engine::GameObject> questionMarkParent;
  engine::Ref<FaceHandler> faceHandler;
  int materialIndex = 0;
  std::shared_ptr<const MatchObjectsData> matchObjectsData;
  MatchObjectType matchObjectType;
  bool isMerging = false;
  bool isFree = true;
  bool onSlot = false;
  bool hideType = false;
  std::vector<engine::MaterialPtr> defaultMaterials;
};

}  // namespace vorn
