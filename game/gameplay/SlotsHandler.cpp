/*
 * Runs the slot bar: it gives cars their places as they leave the board, drives them in, merges
 * triples and ends the level. CarLeaves decides a car's index, and whether it completes a triple
 * or fills the bar, and inserts it into matchObjects, whose order is the bar's order. TakeCar then
 * waits for the entrance, drives the car in and marks it OnSlot. A triple waits in committed until
 * its cars are all OnSlot; MergeArrived then removes them and MergeTimeline plays the merge. Every
 * change to matchObjects is followed by a new layout, through SlideResting or MoveSequence.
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
#include "game/gameplay/Vehicle.h"
#include "game/rules/SlotBarRules.h"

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

namespace {

// Slot i of `count`, in a row along x centred on the bar.
engine::Vec3 SlotPlace(std::size_t i, std::size_t count, float slotSpacing) {
  // With a spacing of 1.2, three slots lie at -1.2, 0 and 1.2, and four at -1.8, -0.6, 0.6 and
  // 1.8.
  return {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * slotSpacing, 0, 0};
}

}  // namespace

SlotsHandler& SlotsHandler::AddTo(engine::GameObject& slotBar, int slotCount, float slotSpacing,
                                  Settings settings, Parts parts) {
  // Slots passed in are dropped, and objectsParent is replaced below: this call creates both under
  // the bar.
  parts.slots.clear();
  for (int i = 0; i < slotCount; ++i) {
    engine::Transform& slot =
        engine::GameObject::Create("Slot " + std::to_string(i), &slotBar.GetTransform())
            .GetTransform();
    slot.SetLocalPosition(
        SlotPlace(static_cast<std::size_t>(i), static_cast<std::size_t>(slotCount), slotSpacing));
    parts.slots.emplace_back(slot);
  }
  parts.objectsParent = engine::GameObject::Create("Cars", &slotBar.GetTransform()).GetTransform();
  // CarLeaves judges a full bar by this number, so it has to match the slots created here; AddSlot
  // raises both together.
  settings.shownSlotCount = slotCount;
  return slotBar.AddComponent<SlotsHandler>(std::move(parts), settings);
}

engine::Canvas* SlotsHandler::GetCanvas() const noexcept { return _canvas.Get(); }

// Keeps bar positions: a car destroyed meanwhile appears as null instead of being left out.
std::vector<MatchObject*> SlotsHandler::MatchObjects() const {
  std::vector<MatchObject*> cars;
  for (const Ref<MatchObject>& car : matchObjects) cars.push_back(car.Get());
  return cars;
}

void SlotsHandler::OnEnable() {
  // Paired with the Unregister in OnDisable, so the bar hears of cars only while it is enabled.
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

// Looked up on first use and then kept. The result is dereferenced untested, so the system must
// exist by the time of the first merge.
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

// Gives one entry for each bar position, so an index found in the result fits matchObjects
// directly. Cars that the predicate turns down, and destroyed ones, become nullopt instead of
// being skipped.
template <class Counts>
std::vector<std::optional<MatchObjectType>> SlotsHandler::Colours(Counts counts) const {
  std::vector<std::optional<MatchObjectType>> colours;
  colours.reserve(matchObjects.size());
  for (const Ref<MatchObject>& entry : matchObjects) {
    const MatchObject* car = entry.Get();
    colours.push_back(car != nullptr && counts(*car) ? std::optional(car->GetMatchObjectType())
                                                     : std::nullopt);
  }
  return colours;
}

std::optional<std::size_t> SlotsHandler::IndexOf(const MatchObject& car) const {
  for (std::size_t i = 0; i < matchObjects.size(); ++i)
    if (matchObjects[i].Get() == &car) return i;
  return std::nullopt;
}

engine::Vec3 SlotsHandler::SlotPosition(std::size_t index) const {
  if (slots.empty()) return GetTransform().Position();
  const std::size_t last = slots.size() - 1;
  const auto at = [&](std::size_t i) {
    const engine::Transform* slot = slots[i].Get();
    return slot != nullptr ? slot->Position() : GetTransform().Position();
  };
  if (index <= last) return at(index);
  // Waiting at the bar's entrance: rows in front of the bar, filled from its far end back, so
  // the line stays as wide as the bar.
  const std::size_t waiting = index - last - 1;
  // With seven slots, index 7 waits in row 1 in front of slot 6, index 13 in row 1 in front of
  // slot 0, and index 14 starts row 2 in front of slot 6 again.
  const std::size_t row = waiting / slots.size() + 1;
  // Measured between the last two slots, so it follows AddSlot's spacing; a single slot has no
  // neighbour and falls back to 1.
  const float spacing = last > 0 ? glm::length(at(last) - at(last - 1)) : 1.0f;
  return at(last - waiting % slots.size()) +
         Vec3(0, 0, spacing * ENTRANCE_ROW_SPACING * static_cast<float>(row));
}

void SlotsHandler::CarLeaves(MatchObject& piece) {
  // Once a car has filled the bar, the level is lost: nothing after it is taken.
  if (gameover || fillingCar || InBar(piece) || piece.IsMerging()) return;
  // Cars still driving in count here and only merging ones are left out, so the verdict falls when
  // a car leaves the board, not when it arrives.
  const rules::BarDecision decision =
      rules::SlotBarRules::Decide(Colours([](const MatchObject& car) { return !car.IsMerging(); }),
                                  piece.GetMatchObjectType(), settings.shownSlotCount);
  std::size_t index = decision.index;
  if (decision.Merges()) {
    Triple triple;
    // Partner indexes refer to the bar before the new car is inserted, so they are resolved first.
    // The pointer is used untested, which relies on Decide choosing only entries that have a
    // colour.
    for (std::size_t k = 0; k < decision.partners.size(); ++k) {
      MatchObject* partner = matchObjects[decision.partners[k]].Get();
      // From now on Colours gives this car as nullopt, so a later car of the same colour cannot
      // claim it for a second triple.
      partner->SetIsMerging(true);
      triple[k] = partner;
    }
    piece.SetIsMerging(true);
    triple.back() = piece;
    committed.push_back(triple);
    // It drives in beside its partners.
    index = decision.partners.back() + 1;
  } else if (decision.full) {
    // The level does not end yet: this blocks further cars and undo until TakeCar sees this car
    // arrive.
    fillingCar = piece;
  }
  // Inserting at index 2 of a bar of four moves entries 2 and 3 to 3 and 4, and SlideResting sends
  // those cars to their new places. The new car is still free, so SlideResting passes it over.
  matchObjects.insert(matchObjects.begin() + static_cast<std::ptrdiff_t>(index), Ref(piece));
  SlideResting();
}

bool SlotsHandler::AddSlot(float slotSpacing) {
  if (gameover) return false;
  engine::Transform& slot =
      engine::GameObject::Create("Slot " + std::to_string(slots.size()), &GetTransform())
          .GetTransform();
  slots.emplace_back(slot);
  // The row is centred, so one more slot moves all the others by half a spacing: going from four
  // to five at 1.2 takes slot 0 from -1.8 to -2.4.
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (engine::Transform* place = slots[i].Get())
      place->SetLocalPosition(SlotPlace(i, slots.size(), slotSpacing));
  ++settings.shownSlotCount;
  // Comes after the slots have moved, because the targets are read from their transforms.
  SlideResting();
  return true;
}

bool SlotsHandler::TakeBack(MatchObject& piece) {
  // Only a car at rest and outside any triple can go back. False means that the bar is unchanged.
  if (gameover || fillingCar || piece.IsMerging() || !piece.OnSlot()) return false;
  const std::optional<std::size_t> index = IndexOf(piece);
  if (!index) return false;
  // Only the bar's entry goes; the car's flags and parent are left as they are.
  matchObjects.erase(matchObjects.begin() + static_cast<std::ptrdiff_t>(*index));
  SlideResting();
  return true;
}

void SlotsHandler::OnVehicleTakeOut(const VehicleTakeOutEvent& event) {
  if (gameover) return;
  MatchObject* piece = event.GetMatchObject();
  Vehicle* vehicle = event.GetVehicle();
  // A car that is not free has been taken already.
  if (piece == nullptr || vehicle == nullptr || !piece->IsFree()) return;
  // A car the bar was not told about when it left is judged now.
  if (!InBar(*piece)) CarLeaves(*piece);
  // CarLeaves may have refused the car, for instance because another one is already filling the
  // bar, so its place is checked before the drive starts.
  if (gameover || !InBar(*piece)) return;
  engine::StartRoutine(*this, TakeCar(piece, vehicle));
}

// Only cars that are taken but not yet arrived count as busy. A waiting car is still free, so two
// waiting cars cannot hold each other up.
bool SlotsHandler::EntranceBusy(const MatchObject& piece) const {
  const Vec3 at = piece.GetTransform().Position();
  return std::any_of(matchObjects.begin(), matchObjects.end(), [&](const Ref<MatchObject>& other) {
    const MatchObject* car = other.Get();
    return car != nullptr && car != &piece && !car->IsFree() && !car->OnSlot() &&
           glm::length(car->GetTransform().Position() - at) < ENTRY_CLEARANCE;
  });
}

engine::Routine SlotsHandler::TakeCar(Ref<MatchObject> pieceRef, Ref<Vehicle> vehicleRef) {
  // Cars come off the road one after another: it waits, still on the road and in the way of the
  // cars behind it, until the car before it has driven on.
  while (pieceRef && EntranceBusy(*pieceRef)) {
    // The level can end or the car can be destroyed in any frame spent here, so gameover and the
    // references are tested again after it.
    co_await engine::NextFrame();
    if (gameover) co_return;
  }
  if (!pieceRef || !vehicleRef) co_return;
  MatchObject& piece = *pieceRef;
  engine::Transform& transform = piece.GetTransform();
  transform.SetParent(objectsParent.Get(), true);
  // Clears the free flag. From here EntranceBusy counts this car for those behind it, and
  // SlideResting redirects it when its index changes.
  piece.StartMovingToSlot(settings.objectMoveDuration);
  engine::Tweens::Scale(transform, Vec3(1), settings.objectMoveDuration)
      .SetEase(settings.objectMoveEase);

  // The index is read only now, since it may have shifted during the wait. IndexOf must find the
  // car: TakeBack and MergeArrived remove only cars that are OnSlot, and this one is not yet.
  const bool arrived = co_await vehicleRef->MoveToSlot(SlotPosition(*IndexOf(piece)));
  // Tests pieceRef and not the piece reference, which would dangle if the car was destroyed during
  // the drive.
  if (!arrived || gameover || !pieceRef) co_return;
  // Has to come before MergeArrived, which merges a triple only when this flag is set on all its
  // cars.
  pieceRef->SetOnSlot();
  if (fillingCar.Get() == pieceRef.Get()) {
    EndGame(GameEndType::Failed, OUT_OF_SPACE_TEXT);
    co_return;
  }
  MergeArrived();
}

void SlotsHandler::Slide(MatchObject& car, std::size_t index) {
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  AddSlide(sequence, car, index);
  sequence.SetTarget(&car.GetTransform());
}

// Adds the car's slide at fixed times within the given sequence, so that cars sharing a sequence,
// or sequences started together, keep out of each other's way.
void SlotsHandler::AddSlide(engine::Sequence& sequence, MatchObject& car, std::size_t index) {
  engine::Transform& transform = car.GetTransform();
  const Vec3 target = SlotPosition(index) + settings.offset;
  const Vec3 from = transform.Position();
  const float d = settings.objectMoveDuration;
  if (std::abs(from.z - target.z) < ROW_TOLERANCE) {
    // Along a waiting row: once the cars ahead of it have dropped into the bar.
    const bool waiting = std::abs(from.z - (SlotPosition(0) + settings.offset).z) >= ROW_TOLERANCE;
    // With d at 0.3, cars in the bar slide from 0 to 0.3, a car entering from a row drops in from
    // 0.3 to 0.6, and the cars left in that row move up from 0.6 to 0.9.
    sequence.Insert(waiting ? 2 * d : 0,
                    engine::Tweens::Move(transform, target, d).SetEase(settings.objectMoveEase));
    return;
  }
  // From a row at the entrance into the bar: along its row first, then into its slot, which the
  // cars in the bar have left by then; so it never crosses them.
  sequence.Insert(0, engine::Tweens::Move(transform, Vec3(target.x, from.y, from.z), d)
                         .SetEase(settings.objectMoveEase));
  sequence.Insert(d, engine::Tweens::Move(transform, target, d).SetEase(settings.objectMoveEase));
}

// Sends each car to the place its index now gives it. Resting cars slide and driving ones get a
// new target, while a car still free on the road is skipped, as TakeCar reads its place later.
void SlotsHandler::SlideResting() {
  for (std::size_t i = 0; i < matchObjects.size(); ++i) {
    MatchObject* car = matchObjects[i].Get();
    if (car == nullptr) continue;
    if (car->OnSlot()) {
      Slide(*car, i);
    } else if (!car->IsFree()) {
      // Taken and still driving in.
      if (Vehicle* vehicle = car->GetVehicle()) vehicle->RetargetSlot(SlotPosition(i));
    }
  }
}

void SlotsHandler::MergeArrived() {
  // One arrival may find several triples waiting. The iterator moves on by hand only when nothing
  // is erased, because erase already returns the next entry.
  for (auto it = committed.begin(); it != committed.end();) {
    const bool in = std::all_of(it->begin(), it->end(),
                                [](const Ref<MatchObject>& car) { return car && car->OnSlot(); });
    if (!in) {
      ++it;
      continue;
    }
    // Copied before the erase, which destroys the entry that the iterator points to.
    const Triple merged = *it;
    it = committed.erase(it);
    Vec3 sum(0);
    for (const Ref<MatchObject>& car : merged) {
      // The cars leave the bar's order before the animation plays, so their indexes are free at
      // once for cars that follow.
      std::erase_if(matchObjects,
                    [&](const Ref<MatchObject>& entry) { return entry.Get() == car.Get(); });
      sum += car->GetTransform().Position();
    }
    // The meeting point is the average position: cars at x 0, 1.2 and 2.4 meet at 1.2.
    MergeTimeline(merged, sum / static_cast<float>(merged.size()),
                  merged.front()->GetMatchObjectType());
  }
}

void SlotsHandler::MergeTimeline(const Triple& merged, Vec3 midpoint, MatchObjectType type) {
  // With mergeMoveDuration at 0.4, h is 0.2: cars and stars close in from 0 to 0.2, CompleteMerge
  // runs at 0.2, and the new layout follows.
  const float h = settings.mergeMoveDuration * 0.5f;
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  for (const Ref<MatchObject>& car : merged)
    sequence.Insert(
        0, engine::Tweens::Move(car->GetTransform(), midpoint, h).SetEase(settings.mergeEase));
  AddStarPieces(sequence, midpoint, h);
  // The triple is captured by value, as its entry in committed is gone by the time this runs.
  sequence.InsertCallback(
      h, [this, merged, midpoint, type] { CompleteMerge(merged, midpoint, type); });
  // Built now, so the bar order after the removal above decides the re-layout.
  sequence.Append(MoveSequence());
  // The callbacks reach this bar: the timeline goes quietly with it.
  sequence.SetTarget(this);
}

void SlotsHandler::AddStarPieces(engine::Sequence& sequence, Vec3 midpoint, float h) {
  engine::Canvas* canvas = GetCanvas();
  // Without a canvas or sprites the merge goes on, only without stars.
  if (canvas == nullptr || pieces.empty()) return;
  // Stars from earlier merges destroy themselves; their dead references are dropped here so that
  // the list does not grow with each merge.
  std::erase_if(starPieces, [](const Ref<engine::GameObject>& piece) { return !piece; });
  const Vec3 center = GetCameraSystem().FromMainWorldPointToUIWorldPoint(midpoint);
  const float n = static_cast<float>(pieces.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / n;
    engine::RectTransform& rect = engine::RectTransform::Create(STAR_PIECE_NAME);
    engine::Transform& star = rect.GetTransform();
    star.SetParent(&canvas->GetTransform(), true);
    // Sine on x and cosine on y put the first piece at the top and the rest clockwise: four pieces
    // start at the top, right, bottom and left.
    star.SetPosition(center + STAR_PIECE_RADIUS * Vec3(std::sin(angle), std::cos(angle), 0));
    engine::Image& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSprite(pieces[k]);
    image.SetRaycastTarget(false);
    star.SetLocalScale(Vec3(0));
    // Full size is reached at half of h, while the star is still on its way to the centre.
    sequence.Insert(0, engine::Tweens::Scale(star, 1.0f, h * 0.5f).SetEase(engine::Ease::OutBack));
    starPieces.emplace_back(rect.GetGameObject());
    sequence.Insert(0, engine::Tweens::Move(star, center, h)
                           .SetEase(engine::Ease::InBack)
                           .OnComplete([piece = Ref<engine::GameObject>(rect.GetGameObject())] {
                             if (engine::GameObject* object = piece.Get())
                               engine::Object::Destroy(object);
                           }));
  }
}

void SlotsHandler::CompleteMerge(const Triple& merged, Vec3 midpoint, MatchObjectType type) {
  ComboSystem& combo = GetComboSystem();
  // Sent before the combo is raised, so the event carries the count as it stood before this merge.
  EventManager::Send(MatchCompleteEvent::Create(combo.CurrentCombo(), midpoint, type));
  combo.IncreseCombo();
  if (mergeParticle.IsValid())
    static_cast<void>(
        mergeParticle.Instantiate(midpoint, engine::Quat(1, 0, 0, 0), &GetTransform()));
  // Comes last because removing the final cars can end the level, and by then the event and the
  // burst are already out.
  for (const Ref<MatchObject>& car : merged) RemoveMerged(car.Get());
}

// Called once for each car of the triple, so a win normally falls on the last call, when the list
// runs empty. A null car, destroyed during the merge, still has its dead entry cleared.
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

void SlotsHandler::EndGame(GameEndType type, const char* text) {
  // Set before the service is called, so the bar is closed even when there is no service or the
  // service calls back into it.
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
  // Gives the sequence a length of at least one move, even when no car has to slide.
  sequence.AppendInterval(settings.objectMoveDuration);
  for (std::size_t i = 0; i < matchObjects.size(); ++i) {
    MatchObject* car = matchObjects[i].Get();
    if (car == nullptr) continue;
    // Driving cars are redirected at once, while the sequence is being built, and do not wait for
    // the layout to play.
    if (!car->OnSlot()) {
      // Still on their way: they head for their new place.
      if (Vehicle* vehicle = car->IsFree() ? nullptr : car->GetVehicle())
        vehicle->RetargetSlot(SlotPosition(i));
      continue;
    }
    AddSlide(sequence, *car, i);
  }
  return sequence;
}

}  // namespace vorn
