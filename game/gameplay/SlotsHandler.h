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
#include "game/rules/MatchObjectType.h"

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

// The slot bar. The bar judges a car the moment it leaves the board (CarLeaves), in leaving
// order, by the bar rules the rules of play share: it is placed right after the last car of its
// colour and the cars behind it slide one slot on; if it completes three of its colour, the three
// are committed to merge and take no room from the cars that leave after them; if it makes no
// triple and every slot is taken, the level is lost. When the car has driven off the road
// (VehicleTakeOutEvent) it drives into its place; a committed triple bursts once all three are
// in (MatchCompleteEvent with the combo in force, the combo goes up, the cars leave play), and the
// car that filled the bar ends the level with "OUT OF SPACE!" on arrival. The level is won when no
// match object is left in play. While triples are bursting the bar can hold more cars than it has
// slots: those wait in line at its entrance and slide in as the bursts make room.
//
// Invariants: a car is at most once in the bar; a car leaves the bar only by a merge. The level
// ends once: after that new take-outs are ignored, cars already driving finish their drive
// without counting as arrived, and merges already running play to their end.
class SlotsHandler final : public engine::Component {
 public:
  static constexpr const char* WIN_TEXT = "Win";
  static constexpr const char* OUT_OF_SPACE_TEXT = "OUT OF SPACE!";
  static constexpr const char* STAR_PIECE_NAME = "StarPiece";
  static constexpr float STAR_PIECE_RADIUS = 0.5f;
  // Rows of cars waiting at the bar's entrance, in slot spacings towards the board.
  static constexpr float ENTRANCE_ROW_SPACING = 1.1f;
  // A slide within one row of the bar moves less than this across it.
  static constexpr float ROW_TOLERANCE = 0.05f;
  // A car comes off the road once the car before it has driven this far on.
  static constexpr float ENTRY_CLEARANCE = 1.0f;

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

  // A car leaves the board: the bar decides its place, and whether it completes a triple or
  // fills the bar, now.
  void CarLeaves(MatchObject& piece);
  // Undo: a car resting in the bar goes back to the board; the cars behind it slide back. False
  // when it is not resting in the bar, merging, or the level is over.
  bool TakeBack(MatchObject& piece);
  // One slot more for the rest of the level: the slots spread out again around the bar's
  // middle, `slotSpacing` apart, the cars resting in the bar slide to their new places and
  // the bar fails one car later. False once the level is over.
  bool AddSlot(float slotSpacing = 1);

  // Every car resting in the bar moves to its slot (plus `offset`) over `objectMoveDuration`;
  // the targets are fixed now. Always `objectMoveDuration` long.
  [[nodiscard]] engine::Sequence MoveSequence();
  // Where the car at bar position `index` goes: its slot, or its place in line at the entrance.
  [[nodiscard]] engine::Vec3 SlotPosition(std::size_t index) const;

  [[nodiscard]] engine::Canvas* GetCanvas() const noexcept;
  // The cars in the bar, in bar order (index i belongs to slot i), the ones still on their way
  // included.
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
  void Slide(MatchObject& car, std::size_t index);
  // The slide of one car to its place, from the sequence's start.
  void AddSlide(engine::Sequence& sequence, MatchObject& car, std::size_t index);
  // Cars that rest in the bar slide to their places after the bar order changed.
  void SlideResting();
  [[nodiscard]] std::optional<std::size_t> IndexOf(const MatchObject& car) const;
  // Another car driving into the bar is still too close to this one's start.
  [[nodiscard]] bool EntranceBusy(const MatchObject& piece) const;
  // Committed triples whose cars have all arrived burst now.
  void MergeArrived();
  void MergeTimeline(const Triple& merged, engine::Vec3 midpoint, MatchObjectType type);
  void AddStarPieces(engine::Sequence& sequence, engine::Vec3 midpoint, float h);
  void CompleteMerge(const Triple& merged, engine::Vec3 midpoint, MatchObjectType type);
  void RemoveMerged(MatchObject* car);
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
  // Triples decided when their third car left, waiting for all three to arrive.
  std::vector<Triple> committed;
  // The car whose leaving filled the bar: its arrival ends the level.
  engine::Ref<MatchObject> fillingCar;
  bool gameover = false;
  engine::Ref<engine::Transform> objectsParent;
  engine::Template mergeParticle;
  Settings settings;
  // Burst images still flying; they live on the canvas, not under the bar.
  std::vector<engine::Ref<engine::GameObject>> starPieces;
};

}  // namespace vorn
