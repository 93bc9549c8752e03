/*
 * Runs the slot bar from a take-out to the end of the level. An accepted take-out starts a TakeCar
 * routine, which fixes the car's place at once, waits for the drive and then calls MergeCheck;
 * that either starts a merge timeline or lets FailCheck see whether the bar is full. matchObjects
 * holds the bar in order, while allMatchObjects holds the cars still in play and decides the win
 * as merged cars are removed. Once EndGame has set gameover, arrivals and later merges no longer
 * decide the level.
 */
#include "game/gameplay/SlotsHandler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/IGameEndService.h"
#include "game/core/Vorn.h"
#include "game/core/VornConstants.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/ComboSystem.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/SlotBarRules.h"
#include "game/gameplay/Vehicle.h"

namespace vorn {

using engine::Ref;
using engine::Vec3;

SlotsHandler::SlotsHandler(Parts parts, Settings tuning)
    : pieces(std::move(parts.pieces)),
      _canvas(parts.canvas),
      slots(std::move(parts.slots)),
      objectsParent(parts.objectsParent),
      mergeParticle(std::move(parts.mergeParticle)),
      settings(tuning) {}

SlotsHandler& SlotsHandler::AddTo(engine::GameObject& slotBar, int slotCount, float slotSpacing,
                                  Settings settings, Parts parts) {
  parts.slots.clear();
  for (int i = 0; i < slotCount; ++i) {
    engine::Transform& slot =
        engine::GameObject::Create("Slot " + std::to_string(i), &slotBar.GetTransform())
            .GetTransform();
    // Centres the row on the bar: seven slots one unit apart run from -3 to 3, and four run from
    // -1.5 to 1.5.
    slot.SetLocalPosition(
        {(static_cast<float>(i) - static_cast<float>(slotCount - 1) * 0.5f) * slotSpacing, 0, 0});
    parts.slots.emplace_back(slot);
  }
  parts.objectsParent = engine::GameObject::Create("Cars", &slotBar.GetTransform()).GetTransform();
  // Overwrites the count the caller passed in, so the limit in FailCheck matches the slots made
  // here.
  settings.shownSlotCount = slotCount;
  return slotBar.AddComponent<SlotsHandler>(std::move(parts), settings);
}

engine::Canvas* SlotsHandler::GetCanvas() const noexcept { return _canvas.Get(); }

std::vector<MatchObject*> SlotsHandler::MatchObjects() const {
  std::vector<MatchObject*> cars;
  for (const Ref<MatchObject>& car : matchObjects) cars.push_back(car.Get());
  return cars;
}

void SlotsHandler::OnEnable() {
  EventManager::Register<&SlotsHandler::OnVehicleTakeOut>(*this);
  FindAllMatchObjects();
}

void SlotsHandler::OnDisable() { EventManager::Unregister<&SlotsHandler::OnVehicleTakeOut>(*this); }

void SlotsHandler::OnDestroy() {
  // The canvas outlives the bar: a burst cut short by the bar's end must not stay on it.
  for (const Ref<engine::GameObject>& piece : starPieces)
    if (engine::GameObject* object = piece.Get()) engine::Object::Destroy(object);
}

void SlotsHandler::FindAllMatchObjects() {
  allMatchObjects.clear();
  for (MatchObject* car : engine::SceneManager::FindObjectsOfType<MatchObject>())
    allMatchObjects.emplace_back(car);
}

// Looked up on first use and again if the reference has gone dead. The result is dereferenced
// unchecked, so the system must exist by the first merge.
ComboSystem& SlotsHandler::GetComboSystem() {
  if (!_comboSystem) _comboSystem = Vorn::GetSystem<ComboSystem>();
  return *_comboSystem;
}

CameraSystem& SlotsHandler::GetCameraSystem() {
  if (!_cameraSystem) _cameraSystem = Vorn::GetSystem<CameraSystem>();
  return *_cameraSystem;
}

bool SlotsHandler::InBar(const MatchObject& car) const {
  return std::any_of(matchObjects.begin(), matchObjects.end(),
                     [&](const Ref<MatchObject>& entry) { return entry.Get() == &car; });
}

template <class Counts>
std::vector<std::optional<MatchObjectType>> SlotsHandler::Colours(Counts counts) const {
  // One entry per car, counted or not, so an index returned by SlotBarRules can be used directly
  // on matchObjects.
  std::vector<std::optional<MatchObjectType>> colours;
  colours.reserve(matchObjects.size());
  for (const Ref<MatchObject>& entry : matchObjects) {
    const MatchObject* car = entry.Get();
    colours.push_back(car != nullptr && counts(*car) ? std::optional(car->GetMatchObjectType())
                                                     : std::nullopt);
  }
  return colours;
}

void SlotsHandler::OnVehicleTakeOut(const VehicleTakeOutEvent& event) {
  if (gameover) return;
  MatchObject* piece = event.GetMatchObject();
  Vehicle* vehicle = event.GetVehicle();
  // A car that is not free has been taken already: it is in the bar or merging.
  if (piece == nullptr || vehicle == nullptr || !piece->IsFree() || InBar(*piece)) return;
  engine::StartRoutine(*this, TakeCar(piece, vehicle));
}

// The references are taken by value because the routine outlives the call that starts it. The
// plain reference to the car is used only before the wait; afterwards pieceRef is tested again.
engine::Routine SlotsHandler::TakeCar(Ref<MatchObject> pieceRef, Ref<Vehicle> vehicleRef) {
  MatchObject& piece = *pieceRef;
  // Cars still driving to their slot count: the bar order is decided now, not on arrival.
  const std::size_t index = SlotBarRules::InsertionIndex(
      Colours([](const MatchObject& car) { return !car.IsMerging(); }), piece.GetMatchObjectType());

  engine::Transform& transform = piece.GetTransform();
  transform.SetParent(objectsParent.Get(), true);
  piece.StartMovingToSlot(settings.objectMoveDuration);
  engine::Tweens::Scale(transform, Vec3(1), settings.objectMoveDuration)
      .SetEase(settings.objectMoveEase);

  // Inserted before the drive starts, so the next take-out already sees this car. With red, blue
  // in the bar, a new red goes to index 1 and blue moves on to slot 2.
  matchObjects.insert(matchObjects.begin() + static_cast<std::ptrdiff_t>(index), pieceRef);
  // Cars pushed past the last slot stay where they are until a merge makes room.
  for (std::size_t i = index + 1; i < std::min(slots.size(), matchObjects.size()); ++i)
    if (MatchObject* car = matchObjects[i].Get()) Slide(*car, static_cast<int>(i));

  // With seven slots and seven cars, a colour not in the bar gets index 7 and fails here. A colour
  // already there may get a lower index; then only the last car is pushed past the slots, and the
  // level goes on until an arrival is checked.
  if (index >= slots.size() || !slots[index]) {
    // No slot left for this car: the bar is full.
    EndGame(GameEndType::Failed, OUT_OF_SPACE_TEXT);
    co_return;
  }

  const bool arrived = co_await vehicleRef->MoveToSlot(slots[index]->Position());
  // During the drive the level may have ended or the car may be gone; in either case it is not
  // marked as resting and starts no check.
  if (!arrived || gameover || !pieceRef) co_return;
  // Marked before the check, because MergeCheck looks only at cars on their slots and must count
  // this one.
  pieceRef->SetOnSlot();
  MergeCheck(*pieceRef);
}

// The caller keeps the slot index in range; only a slot that no longer exists is handled here.
void SlotsHandler::Slide(MatchObject& car, int slot) {
  const engine::Transform* target = slots[static_cast<std::size_t>(slot)].Get();
  if (target == nullptr) return;
  engine::Tweens::Move(car.GetTransform(), target->Position() + settings.offset,
                       settings.objectMoveDuration)
      .SetEase(settings.objectMoveEase);
}

void SlotsHandler::MergeCheck(const MatchObject& piece) {
  if (gameover) return;
  // Two resting cars and a third of their colour still driving give no merge yet; the third car's
  // own arrival runs this check again.
  const std::vector<std::size_t> indices = SlotBarRules::MergingIndices(
      Colours([](const MatchObject& car) { return !car.IsMerging() && car.OnSlot(); }),
      piece.GetMatchObjectType());
  if (indices.empty()) {
    FailCheck();
    return;
  }
  // The cars are fetched before any is erased, since erasing shifts the later indices: for 2, 3,
  // 4, the car at 3 sits at 2 after the first removal.
  std::vector<MatchObject*> resting;
  for (const std::size_t i : indices) resting.push_back(matchObjects[i].Get());

  Triple merged;
  Vec3 sum(0);
  // Runs over the three places of Triple and reads as many from resting, so MERGE_COUNT must not
  // drop below three.
  for (std::size_t i = 0; i < merged.size(); ++i) {
    MatchObject* car = resting[i];
    // The cars leave the bar before their animation starts, so a take-out during the merge is
    // placed without them.
    car->SetIsMerging(true);
    std::erase_if(matchObjects,
                  [car](const Ref<MatchObject>& entry) { return entry.Get() == car; });
    sum += car->GetTransform().Position();
    merged[i] = car;
  }
  MergeTimeline(merged, sum / static_cast<float>(merged.size()), piece.GetMatchObjectType());
}

void SlotsHandler::MergeTimeline(const Triple& merged, Vec3 midpoint, MatchObjectType type) {
  // With the default 0.25 seconds, h is 0.125: the cars meet at the midpoint at 0.125,
  // CompleteMerge runs then, and the remaining cars close up afterwards.
  const float h = settings.mergeMoveDuration * 0.5f;
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  for (const Ref<MatchObject>& car : merged)
    sequence.Insert(
        0, engine::Tweens::Move(car->GetTransform(), midpoint, h).SetEase(settings.mergeEase));
  AddStarPieces(sequence, midpoint, h);
  // Captured by value, because the callback runs long after this function has returned.
  sequence.InsertCallback(
      h, [this, merged, midpoint, type] { CompleteMerge(merged, midpoint, type); });
  // Built now, so the bar order after the removal above decides the re-layout.
  sequence.Append(MoveSequence());
  // The callbacks reach this bar: the timeline goes quietly with it.
  sequence.SetTarget(this);
}

void SlotsHandler::AddStarPieces(engine::Sequence& sequence, Vec3 midpoint, float h) {
  engine::Canvas* canvas = GetCanvas();
  // The star images are optional: without a canvas or sprites the merge goes on and only this part
  // is skipped.
  if (canvas == nullptr || pieces.empty()) return;
  // Drops the references to images already destroyed, so the list does not grow with every merge.
  std::erase_if(starPieces, [](const Ref<engine::GameObject>& piece) { return !piece; });
  const Vec3 center = GetCameraSystem().FromMainWorldPointToUIWorldPoint(midpoint);
  const float n = static_cast<float>(pieces.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // Spreads the images evenly round a circle. Sine gives x and cosine gives y, so the first is
    // at the top and the rest follow clockwise: the second of four is at the right.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / n;
    engine::RectTransform& rect = engine::RectTransform::Create(STAR_PIECE_NAME);
    engine::Transform& star = rect.GetTransform();
    star.SetParent(&canvas->GetTransform(), true);
    star.SetPosition(center + STAR_PIECE_RADIUS * Vec3(std::sin(angle), std::cos(angle), 0));
    engine::Image& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSprite(pieces[k]);
    image.SetRaycastTarget(false);
    // Starts at nothing so that the tween below can grow it. Growing takes half of h while the
    // flight to the centre takes all of it, so an image is at full size before it arrives.
    star.SetLocalScale(Vec3(0));
    sequence.Insert(0, engine::Tweens::Scale(star, 1.0f, h * 0.5f).SetEase(engine::Ease::OutBack));
    starPieces.emplace_back(rect.GetGameObject());
    sequence.Insert(0, engine::Tweens::Move(star, center, h)
                           .SetEase(engine::Ease::InBack)
                           .OnComplete([piece = Ref<engine::GameObject>(rect.GetGameObject())] {
                             // The image may have been destroyed by other means before its flight
                             // ends, so the reference is resolved first.
                             if (engine::GameObject* object = piece.Get())
                               engine::Object::Destroy(object);
                           }));
  }
}

void SlotsHandler::CompleteMerge(const Triple& merged, Vec3 midpoint, MatchObjectType type) {
  ComboSystem& combo = GetComboSystem();
  // Sent before the combo is raised, so listeners get the value that held for this merge and not
  // the next one.
  EventManager::Send(MatchCompleteEvent::Create(combo.CurrentCombo(), midpoint, type));
  combo.IncreseCombo();
  if (mergeParticle.IsValid())
    static_cast<void>(
        mergeParticle.Instantiate(midpoint, engine::Quat(1, 0, 0, 0), &GetTransform()));
  // The win test runs after each removal. When the last three cars merge, the list goes from three
  // to two to one to none, so the level is won on the third.
  for (const Ref<MatchObject>& car : merged) RemoveMerged(car.Get());
}

// A merged car destroyed during the animation arrives as null; its entry is dropped with the other
// dead ones, so it cannot hold up the win.
void SlotsHandler::RemoveMerged(MatchObject* car) {
  if (car != nullptr) car->Deactivate();
  // Cars destroyed meanwhile are out of play as well.
  std::erase_if(allMatchObjects,
                [car](const Ref<MatchObject>& entry) { return !entry || entry.Get() == car; });
  // Cars made since the bar was enabled (by a pipe) are found this way.
  if (allMatchObjects.empty()) FindAllMatchObjects();
  // A level that has failed already is not won afterwards by a merge still playing out.
  if (allMatchObjects.empty() && !gameover) EndGame(GameEndType::Won, WIN_TEXT);
}

void SlotsHandler::FailCheck() {
  // Cars still driving do not count: with a limit of seven, six resting and one driving go on, and
  // the seventh fails the level if it arrives without making a triple.
  const auto resting =
      std::count_if(matchObjects.begin(), matchObjects.end(), [](const Ref<MatchObject>& entry) {
        return entry && !entry->IsMerging() && entry->OnSlot();
      });
  if (SlotBarRules::IsFull(static_cast<std::size_t>(resting), settings.shownSlotCount))
    EndGame(GameEndType::Failed, OUT_OF_SPACE_TEXT);
}

void SlotsHandler::EndGame(GameEndType type, const char* text) {
  // Set before the service is called, so code that runs from that call already finds the level
  // over. It stays set when there is no service.
  gameover = true;
  IGameEndService* service = Vorn::Service<IGameEndService>();
  if (service == nullptr) return;
  const GameEndData data{text, type};
  if (type == GameEndType::Won)
    service->WinGame(data);
  else
    service->FailGame(data);
}

engine::Sequence SlotsHandler::MoveSequence() {
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  // Gives the sequence its full length even when no car is left to move.
  sequence.AppendInterval(settings.objectMoveDuration);
  // Cars past the last slot have no target and stay where they are.
  const std::size_t count = std::min(slots.size(), matchObjects.size());
  for (std::size_t i = 0; i < count; ++i) {
    MatchObject* car = matchObjects[i].Get();
    const engine::Transform* slot = slots[i].Get();
    if (car == nullptr || slot == nullptr) continue;
    sequence.Insert(0, engine::Tweens::Move(car->GetTransform(), slot->Position() + settings.offset,
                                            settings.objectMoveDuration)
                           .SetEase(settings.objectMoveEase));
  }
  return sequence;
}

}  // namespace vorn
