/*
 * Keeps the logical play state of a board and brings the scene into line with it. A drag is
 * decided by the rules at once: the state moves on, the scene shows the consequences, and the
 * returned plan tells the vehicle where to drive. Until a vehicle reports its arrival it stays in
 * `inFlight`, which ClearToGo uses to hold back later cars whose paths cross and CanUndo uses to
 * refuse. Car indices refer to the geometry's list, and names link them to scene objects.
 */
#include "game/gameplay/BoardRules.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/Pipe.h"
#include "game/gameplay/SlotBarLook.h"
#include "game/gameplay/SlotsHandler.h"
#include "game/gameplay/Vehicle.h"
#include "game/rules/Solver.h"
#include "game/rules/Tuning.h"

namespace vorn {

using rules::Tuning;

// `state` is read from `game`, so `game` has to be declared before it in the class: members are
// initialised in order of declaration.
BoardRules::BoardRules(const LevelLayout& level)
    : game(std::make_unique<const rules::LevelRules>(level)), state(game->Rules().Initial()) {}

Board* BoardRules::GetBoard() const { return GetComponent<Board>(); }

// The index must be valid, as it is not checked. Null means that the car has no object now, for
// example one still inside a pipe.
Vehicle* BoardRules::FindVehicle(int car) const {
  const std::string& id = Geometry().Cars()[static_cast<std::size_t>(car)].id;
  if (const Board* board = GetBoard())
    if (Vehicle* vehicle = board->FindCar(id)) return vehicle;
  // A pushed-out car the bar has taken is no longer under the board.
  if (const SlotsHandler* slots = Bar())
    for (MatchObject* match : slots->MatchObjects())
      if (match != nullptr && match->GetGameObject().Name() == id) return match->GetVehicle();
  return nullptr;
}

// Null until the slot bar's object carries a SlotsHandler, so callers have to test the result.
SlotsHandler* BoardRules::Bar() const {
  const Board* board = GetBoard();
  engine::GameObject* bar = board != nullptr ? board->SlotBar() : nullptr;
  return bar != nullptr ? bar->GetComponent<SlotsHandler>() : nullptr;
}

// Only the coordinate along the car's axis counts, and it is local: it means a place on the board
// only while the vehicle is a direct child of it.
int BoardRules::UnitsAlong(const rules::BoardGeometry::Car& car, const Vehicle& vehicle) const {
  const engine::Vec3 local = vehicle.GetTransform().LocalPosition();
  return Tuning::Units(car.alongZ ? local.z : local.x);
}

// The inverse of UnitsAlong, with the car's fixed lateral coordinate filled in. Height is 0; Drag
// and PlaceCars put the vehicle's own height back.
engine::Vec3 BoardRules::LocalPoint(const rules::BoardGeometry::Car& car, int along) const {
  const float a = Tuning::World(along), l = Tuning::World(car.lateral);
  return car.alongZ ? engine::Vec3(l, 0, a) : engine::Vec3(a, 0, l);
}

// Catches the scene up with the state: cars built hidden that the state already counts as
// revealed, and pipe cars that it already has on the board.
void BoardRules::OnStart() {
  const auto& cars = Geometry().Cars();
  for (int i = 0; i < Geometry().ParkedCount(); ++i)
    if (cars[static_cast<std::size_t>(i)].hidden && !state.Hidden(Geometry(), i))
      if (Vehicle* vehicle = FindVehicle(i))
        if (MatchObject* match = vehicle->GetMatchObject()) match->ShowType();
  std::vector<int> emitted;
  for (const rules::PlayState::PipeCar& p : state.pipeCars) emitted.push_back(p.car);
  ReleasePipeCars(emitted);
}

// Each entry must be a pipe's car, since its pipe index is used unchecked. A pipe with two cars in
// the list is released twice.
void BoardRules::ReleasePipeCars(const std::vector<int>& cars) const {
  const Board* board = GetBoard();
  if (board == nullptr) return;
  for (const int car : cars) {
    const int pipe = Geometry().Cars()[static_cast<std::size_t>(car)].pipe;
    if (Pipe* p = board->FindPipe(Geometry().Pipes()[static_cast<std::size_t>(pipe)].id))
      p->Release();
  }
}

// Empty when the vehicle is not one of the level's cars or the rules give no outcome. A plan can
// also come back without any change of state, and then nothing is recorded or put in flight.
std::optional<DrivePlan> BoardRules::Drag(Vehicle& vehicle, bool forwards) {
  const std::optional<int> car = Geometry().CarIndex(vehicle.GetGameObject().Name());
  if (!car) return std::nullopt;
  std::optional<rules::Outcome> outcome = Rules().Drag(state, {*car, forwards});
  if (!outcome) return std::nullopt;
  const rules::BoardGeometry::Car& geometry = Geometry().Cars()[static_cast<std::size_t>(*car)];
  DrivePlan plan;
  plan.kind = outcome->kind;
  plan.target = LocalPoint(geometry, outcome->to);
  plan.target.y = vehicle.GetTransform().LocalPosition().y;
  plan.roadCell = outcome->roadCell;
  const Board* board = GetBoard();
  if (outcome->kind != rules::Outcome::Kind::Leave && board != nullptr) {
    const rules::Obstacle& hit = outcome->hit;
    switch (hit.kind) {
      case rules::Obstacle::Kind::Car:
        if (Vehicle* other = FindVehicle(hit.index)) plan.hit = other->GetGameObject();
        break;
      case rules::Obstacle::Kind::Block:
        if (static_cast<std::size_t>(hit.index) < board->Blocks().size())
          if (Block* block = board->Blocks()[static_cast<std::size_t>(hit.index)].Get())
            plan.hit = block->GetGameObject();
        break;
      case rules::Obstacle::Kind::Pipe:
        if (Pipe* pipe =
                board->FindPipe(Geometry().Pipes()[static_cast<std::size_t>(hit.index)].id))
          plan.hit = pipe->GetGameObject();
        break;
      case rules::Obstacle::Kind::RoadEnd:
        break;
    }
  }
  if (outcome->Changed()) {
    // Recorded first, because the next line overwrites the state that an undo returns to. Only
    // `next` is moved out of the outcome, so its other fields remain usable below.
    history.Record(state, *outcome);
    state = std::move(outcome->next);
    inFlight.push_back({*car, engine::Ref<Vehicle>(vehicle), outcome->to});
    vehicle.SetDeparture(++departures);
    Show(*outcome);
  }
  return plan;
}

// Only tries the moves; the state is not touched. Forwards is tried first and wins when both
// directions lead out.
std::optional<bool> BoardRules::WayOut(const Vehicle& vehicle) const {
  const std::optional<int> car = Geometry().CarIndex(vehicle.GetGameObject().Name());
  if (!car) return std::nullopt;
  for (const bool forwards : {true, false}) {
    const std::optional<rules::Outcome> outcome = Rules().Drag(state, {*car, forwards});
    if (outcome && outcome->kind == rules::Outcome::Kind::Leave) return forwards;
  }
  return std::nullopt;
}

// The bar hears of a leaving car when the move is decided, not when the car arrives there.
void BoardRules::Show(const rules::Outcome& outcome) {
  for (const int car : outcome.revealed)
    if (Vehicle* vehicle = FindVehicle(car))
      if (MatchObject* match = vehicle->GetMatchObject()) match->ShowType();
  ReleasePipeCars(outcome.emitted);
  if (outcome.kind != rules::Outcome::Kind::Leave) return;
  SlotsHandler* slots = Bar();
  Vehicle* vehicle = FindVehicle(outcome.move.car);
  if (slots != nullptr && vehicle != nullptr && vehicle->GetMatchObject() != nullptr)
    slots->CarLeaves(*vehicle->GetMatchObject());
}

// A car waits only for cars decided before it. With A, B and C in that order, A never waits, B can
// wait for A, and C for both, so two cars can't wait for each other.
bool BoardRules::ClearToGo(const Vehicle& vehicle) const {
  const auto self = std::find_if(inFlight.begin(), inFlight.end(),
                                 [&](const InFlight& f) { return f.vehicle.Get() == &vehicle; });
  if (self == inFlight.end()) return true;
  const auto& cars = Geometry().Cars();
  const rules::BoardGeometry::Car& mine = cars[static_cast<std::size_t>(self->car)];
  // Measured from where the vehicle is now to its target, so the area shrinks as a car drives and
  // the way can clear before the other has arrived.
  const rules::Rect sweeps = Geometry().SweptBy(mine, UnitsAlong(mine, vehicle), self->to);
  for (auto earlier = inFlight.begin(); earlier != self; ++earlier) {
    const Vehicle* other = earlier->vehicle.Get();
    if (other == nullptr) continue;
    const rules::BoardGeometry::Car& theirs = cars[static_cast<std::size_t>(earlier->car)];
    if (Geometry().SweptBy(theirs, UnitsAlong(theirs, *other), earlier->to).Overlaps(sweeps))
      return false;
  }
  return true;
}

// Also drops entries whose vehicle has been destroyed; left in, they would block undo for good.
void BoardRules::Arrived(const Vehicle& vehicle) {
  std::erase_if(inFlight,
                [&](const InFlight& f) { return !f.vehicle || f.vehicle.Get() == &vehicle; });
}

// Refused while any car is in flight, as moving cars would fight with being put back, and once the
// last step's car has merged or is merging.
bool BoardRules::CanUndo() const {
  const std::optional<rules::PlayHistory::Step> step = history.Last();
  if (!step || step->merged || !inFlight.empty()) return false;
  const Vehicle* car = FindVehicle(step->car);
  const MatchObject* match = car != nullptr ? car->GetMatchObject() : nullptr;
  return match != nullptr && match->OnSlot() && !match->IsMerging();
}

std::optional<std::string> BoardRules::Undo() {
  if (!CanUndo()) return std::nullopt;
  const rules::PlayHistory::Step step = *history.Last();
  Vehicle* car = FindVehicle(step.car);
  SlotsHandler* slots = Bar();
  // The bar is asked before anything else changes, so a refusal leaves the history, state and
  // scene as they were.
  if (slots == nullptr || !slots->TakeBack(*car->GetMatchObject())) return std::nullopt;
  history.Undo();
  const rules::BoardGeometry::Car& geometry = Geometry().Cars()[static_cast<std::size_t>(step.car)];
  const engine::Vec3 facing =
      geometry.alongZ ? engine::Vec3(0, 0, geometry.front) : engine::Vec3(geometry.front, 0, 0);
  car->ReturnToBoard(GetTransform(), LocalPoint(geometry, *step.before.At(Geometry(), step.car)),
                     engine::LookRotation(facing), geometry.length);
  // What the pipes pushed out since goes back into them.
  const Board* board = GetBoard();
  for (std::size_t p = 0; p < Geometry().Pipes().size(); ++p) {
    const rules::BoardGeometry::Pipe& pipe = Geometry().Pipes()[p];
    Pipe* scenePipe = board != nullptr ? board->FindPipe(pipe.id) : nullptr;
    if (scenePipe == nullptr) continue;
    // Takes cars back newest first. With firstCar 10, three released and one emitted before the
    // step, it takes back car 12, then car 11. Each TakeBack has to lower Released(), or the loop
    // would not end.
    while (scenePipe->Released() > step.before.emitted[p]) {
      const int last = pipe.firstCar + scenePipe->Released() - 1;
      if (engine::GameObject* gone =
              scenePipe->TakeBack(Geometry().Cars()[static_cast<std::size_t>(last)].color))
        engine::Object::Destroy(gone);
    }
  }
  // Colours shown since hide again.
  for (int i = 0; i < Geometry().ParkedCount(); ++i)
    if (step.before.Hidden(Geometry(), i) && !state.Hidden(Geometry(), i))
      if (Vehicle* vehicle = FindVehicle(i))
        if (MatchObject* match = vehicle->GetMatchObject()) match->HideType();
  // Set only now, because the loop above compares the old state with the new one to find the
  // colours to hide.
  state = step.before;
  PlaceCars(state);
  ++boostersUsed;
  return geometry.id;
}

bool BoardRules::CanAddSlot() const {
  const SlotsHandler* slots = Bar();
  return GetBoard() != nullptr && slots != nullptr && !slots->IsGameOver() && !state.failed &&
         !state.Won(Geometry()) && state.Slots(Geometry()) < MAX_SLOTS;
}

// CanAddSlot comes first and also proves that `board` and `slots` are not null. The bar, the state
// and the board each hold their own count, so all three are raised here.
bool BoardRules::AddSlot() {
  Board* board = GetBoard();
  SlotsHandler* slots = Bar();
  if (!CanAddSlot() || !slots->AddSlot()) return false;
  ++state.extraSlots;
  board->AddSlot();
  SlotBarLook::Build(*board->SlotBar(), *slots);
  ++boostersUsed;
  return true;
}

// Counts as a booster whatever the search finds.
rules::Hint BoardRules::AskHint() {
  ++boostersUsed;
  return rules::HintFrom(Rules(), state, {.states = PAR_SEARCH_STATES});
}

// Searched once and then kept. A solution of 9 moves gives 9; if the limited search finds none,
// the number remaining in the initial state is used instead.
int BoardRules::Par() const {
  if (!par) {
    const rules::Solver::Result line =
        rules::Solver(Rules(), {.states = PAR_SEARCH_STATES}).Solve();
    par = line.status == rules::Solver::Status::Solved ? static_cast<int>(line.moves.size())
                                                       : Rules().Initial().Remaining(Geometry());
  }
  return *par;
}

// Sets positions at once, without driving. Parked cars for which the state has no position are
// left where they are.
void BoardRules::PlaceCars(const rules::PlayState& to) const {
  const auto& cars = Geometry().Cars();
  const auto place = [&](int car, int along) {
    if (Vehicle* vehicle = FindVehicle(car)) {
      engine::Vec3 local = LocalPoint(cars[static_cast<std::size_t>(car)], along);
      local.y = vehicle->GetTransform().LocalPosition().y;
      vehicle->GetTransform().SetLocalPosition(local);
    }
  };
  for (int i = 0; i < Geometry().ParkedCount(); ++i)
    if (const std::optional<int> at = to.At(Geometry(), i)) place(i, *at);
  for (const rules::PlayState::PipeCar& p : to.pipeCars) place(p.car, p.at);
}

}  // namespace vorn
