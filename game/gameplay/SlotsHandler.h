#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameEndData.h"
#include "game/gameplay/MatchObjectType.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace vorn {

class CameraSystem;
class ComboSystem;
class MatchObject;
class Vehicle;
class VehicleTakeOutEvent;

// The slot bar. A car that has driven off the board is placed right after the last car of its
// colour, the cars behind it slide one slot on, and it drives into its slot. Three resting cars
// of one colour merge: a burst, MatchCompleteEvent with the combo in force, the combo goes up and
// the cars leave play. The level is won when no match object is left in play, and lost with
// "OUT OF SPACE!" when an arrival that made no triple leaves `shownSlotCount` cars resting, or
// when a car would need a slot past the last one.
//
// Invariants: a car is at most once in the bar; every car in it has been taken (IsFree false)
// and is not merging; a car leaves the bar only when it is picked for a merge. The level ends
// once: after that new take-outs are ignored, cars already driving finish their drive without
// counting as arrived, and merges already running play to their end.
class SlotsHandler final : public engine::Component {
 public:
  static constexpr const char* WIN_TEXT = "Win";
  static constexpr const char* OUT_OF_SPACE_TEXT = "OUT OF SPACE!";
  static constexpr const char* STAR_PIECE_NAME = "StarPiece";
  static constexpr float STAR_PIECE_RADIUS = 0.5f;

  // What the slot-bar template wires up.
  struct Parts {
    // Slot i of the bar is at the world position of slots[i].
    std::vector<engine::Ref<engine::Transform>> slots;
    // New parent of every car the bar takes.
    engine::Ref<engine::Transform> objectsParent;
    // Receives the burst images; without one a merge shows none.
    engine::Ref<engine::Canvas> canvas;
    // One burst image per sprite at every merge.
    std::vector<std::string> pieces;
    // Instantiated once per merge at the midpoint; none when invalid.
    engine::Template mergeParticle;
  };
  // Tuning, with the template's defaults.
  struct Settings {
    int shownSlotCount = 7;
    float objectMoveDuration = 0.25f;
    float mergeMoveDuration = 0.25f;
    engine::Ease objectMoveEase = engine::Ease::OutQuad;
    engine::Ease mergeEase = engine::Ease::OutQuad;
    engine::Vec3 offset{0, 0, 0};
  };

  SlotsHandler(Parts parts, Settings tuning);

  // Builds a bar of `slotCount` slots on `slotBar`, in a row along x centred on it,
  // `slotSpacing` apart, with a "Cars" child as the cars' parent; the bar fails at `slotCount`
  // resting cars. `parts` brings the canvas, the burst sprites and the particle; its slots and
  // cars' parent are replaced.
  static SlotsHandler& AddTo(engine::GameObject& slotBar, int slotCount, float slotSpacing,
                             Settings settings, Parts parts);

  // Every car of the bar moves to its slot (plus `offset`) over `objectMoveDuration`; the
  // targets are fixed now. Always `objectMoveDuration` long.
  [[nodiscard]] engine::Sequence MoveSequence();

  [[nodiscard]] engine::Canvas* GetCanvas() const noexcept;
  // The cars in the bar, in bar order (index i belongs to slot i), driving ones included.
  [[nodiscard]] std::vector<MatchObject*> MatchObjects() const;
  [[nodiscard]] bool IsGameOver() const noexcept { return gameover; }
  [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& Slots() const noexcept {
    return slots;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using Triple = std::array<engine::Ref<MatchObject>, 3>;

  void OnVehicleTakeOut(const VehicleTakeOutEvent& event);
  engine::Routine TakeCar(engine::Ref<MatchObject> piece, engine::Ref<Vehicle> vehicle);
  void Slide(MatchObject& car, int slot);
  void MergeCheck(const MatchObject& piece);
  void MergeTimeline(const Triple& merged, engine::Vec3 midpoint, MatchObjectType type);
  void AddStarPieces(engine::Sequence& sequence, engine::Vec3 midpoint, float h);
  void CompleteMerge(const Triple& merged, engine::Vec3 midpoint, MatchObjectType type);
  void RemoveMerged(MatchObject* car);
  void FailCheck();
  void EndGame(GameEndType type, const char* text);
  [[nodiscard]] bool InBar(const MatchObject& car) const;
  // The bar's colours for the shared bar rules; cars for which `counts` is false are left empty.
  template <class Counts>
  [[nodiscard]] std::vector<std::optional<MatchObjectType>> Colours(Counts counts) const;
  void FindAllMatchObjects();
  ComboSystem& GetComboSystem();
  CameraSystem& GetCameraSystem();

  std::vector<std::string> pieces;
  engine::Ref<CameraSystem> _cameraSystem;
  engine::Ref<ComboSystem> _comboSystem;
  engine::Ref<engine::Canvas> _canvas;
  std::vector<engine::Ref<engine::Transform>> slots;
  std::vector<engine::Ref<MatchObject>> matchObjects;
  std::vector<engine::Ref<MatchObject>> allMatchObjects;
  bool gameover = false;
  engine::Ref<engine::Transform> objectsParent;
  engine::Template mergeParticle;
  Settings settings;
  // Burst images still flying; they live on the canvas, not under the bar.
  std::vector<engine::Ref<engine::GameObject>> starPieces;
};

}  // namespace vorn
