#include "SimRunner.h"

#include "InterruptSignals.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/VehicleEvents.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelRewardSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/BoardRules.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/Pipe.h"
#include "game/gameplay/StarSystem.h"
#include "game/gameplay/Vehicle.h"
#include "game/rules/Solver.h"
#include "game/save/SaveSystem.h"

namespace vorn::app {
namespace {

// The star count as the save data holds it, after the systems have handed over their fields.
int SavedStars() {
  SaveSystem* save = Vorn::GetSystem<SaveSystem>();
  save->SaveAll();
  return save->Get<int>(StarSystem::STAR_COUNT_KEY, 0);
}

constexpr float FRAME = 1.0f / 60.0f;
constexpr int DRAG_MOVE_FRAMES = 4;
// How far past its activation distance a drag pulls a car.
constexpr float DRAG_MARGIN = 0.5f;
constexpr int FINGER = 0;

bool Driving(MovementState state) {
  return state == MovementState::Straight || state == MovementState::BackManeuver ||
         state == MovementState::OnSpline;
}

engine::Vec2 ScreenOf(const engine::Vec3& world) {
  engine::Camera* camera = Vorn::GetSystem<CameraSystem>()->MainCamera();
  return camera != nullptr ? engine::Vec2(camera->WorldToScreenPoint(world)) : engine::Vec2(0, 0);
}

}  // namespace

SimRunner::SimRunner(Board& played, const LevelLayout& level, std::vector<SimMove> plan,
                     std::optional<float> moveGap, std::FILE* stream)
    : board(played),
      moves(std::move(plan)),
      gap(moveGap),
      out(stream),
      startTime(engine::Time::TimeSinceStart()),
      savedStarsAtStart(SavedStars()) {
  for (const PipeLayout& pipe : level.pipes) pipes.push_back(pipe.id);
  // Cars the level does not list were pushed out by its pipes while it loaded.
  for (Vehicle* vehicle : played.Cars()) {
    const std::string& id = vehicle->GetGameObject().Name();
    const bool authored = std::any_of(level.cars.begin(), level.cars.end(),
                                      [&](const CarLayout& car) { return car.id == id; });
    Track(*vehicle, !authored);
  }
  EventManager::Register<&SimRunner::OnStateChange>(*this);
  EventManager::Register<&SimRunner::OnTakeOut>(*this);
  EventManager::Register<&SimRunner::OnMerge>(*this);
  EventManager::Register<&SimRunner::OnWon>(*this);
  EventManager::Register<&SimRunner::OnFailed>(*this);
}

SimRunner::~SimRunner() {
  EventManager::Unregister<&SimRunner::OnStateChange>(*this);
  EventManager::Unregister<&SimRunner::OnTakeOut>(*this);
  EventManager::Unregister<&SimRunner::OnMerge>(*this);
  EventManager::Unregister<&SimRunner::OnWon>(*this);
  EventManager::Unregister<&SimRunner::OnFailed>(*this);
}

// Game seconds since the level was ready to play, to the millisecond.
double SimRunner::Now() const {
  return std::round((engine::Time::TimeSinceStart() - startTime) * 1000) / 1000;
}

void SimRunner::Print(nlohmann::ordered_json line) {
  if (out == nullptr) return;
  std::fprintf(out, "%s\n", line.dump().c_str());
  std::fflush(out);
}

void SimRunner::Track(Vehicle& vehicle, bool emitted) {
  const std::string& id = vehicle.GetGameObject().Name();
  // A car an undo took back into its pipe comes out again as a new car of the same name.
  if (const auto it = cars.find(id); it != cars.end()) {
    if (it->second.vehicle) return;
    cars.erase(it);
  }
  MatchObject* match = vehicle.GetMatchObject();
  cars.emplace(
      id, Tracked{vehicle, vehicle.GetMovementState(), match != nullptr && match->HideTypeFlag(),
                  match != nullptr && match->OnSlot()});
  if (emitted) Print({{"event", "emit"}, {"t", Now()}, {"car", id}});
}

Vehicle* SimRunner::Find(const std::string& id) const {
  const auto it = cars.find(id);
  return it != cars.end() ? it->second.vehicle.Get() : nullptr;
}

// The car that changed is the one whose state differs from what we saw last.
void SimRunner::OnStateChange(const VehicleMovementStateChangeEvent&) {
  for (auto& [id, car] : cars) {
    const Vehicle* vehicle = car.vehicle.Get();
    if (vehicle == nullptr || vehicle->GetMovementState() == car.state) continue;
    const MovementState now = vehicle->GetMovementState();
    if (car.state == MovementState::Idle && Driving(now)) {
      Print({{"event", "start"}, {"t", Now()}, {"car", id}});
      if (id == drag.car) drag.started = true;
    }
    if (Driving(car.state) && now == MovementState::Idle)
      Print({{"event", "bump"}, {"t", Now()}, {"car", id}});
    car.state = now;
  }
}

void SimRunner::OnTakeOut(const VehicleTakeOutEvent& event) {
  if (ended) return;
  Poll();  // what happened earlier in this frame is told first
  Print({{"event", "takeout"}, {"t", Now()}, {"car", event.GetVehicle()->GetGameObject().Name()}});
}

void SimRunner::OnMerge(const MatchCompleteEvent& event) {
  Poll();  // what happened earlier in this frame is told first
  ++merges;
  Print({{"event", "merge"},
         {"t", Now()},
         {"color", std::string(NameOf(event.GetMatchObjectType()))},
         {"combo", event.ComboMultiplier()}});
}

void SimRunner::OnWon(const GameWonEvent&) {
  Poll();  // what happened earlier in this frame is told first
  ended = Result::Won;
  Print({{"event", "won"}, {"t", Now()}});
}

void SimRunner::OnFailed(const GameFailedEvent&) {
  Poll();  // what happened earlier in this frame is told first
  ended = Result::Failed;
  const GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  const std::string text = states->GameEndData ? states->GameEndData->InfoText : std::string();
  Print({{"event", "failed"}, {"t", Now()}, {"text", text}});
}

void SimRunner::Poll() {
  if (const Board* b = board.Get())
    for (Vehicle* vehicle : b->Cars()) Track(*vehicle, true);
  for (auto& [id, car] : cars) {
    Vehicle* vehicle = car.vehicle.Get();
    if (vehicle == nullptr) continue;
    const MatchObject* match = vehicle->GetMatchObject();
    if (match == nullptr) continue;
    if (car.hidden && !match->HideTypeFlag())
      Print({{"event", "reveal"}, {"t", Now()}, {"car", id}});
    if (!car.onSlot && match->OnSlot()) Print({{"event", "arrive"}, {"t", Now()}, {"car", id}});
    car.hidden = match->HideTypeFlag();
    car.onSlot = match->OnSlot();
  }
}

// Nothing drives, nothing is on its way into the bar, nothing merges, no pipe is pushing a car
// out (the car it makes grows to its full size first).
bool SimRunner::Quiet() const {
  if (const Board* b = board.Get())
    for (const std::string& id : pipes)
      if (const Pipe* pipe = b->FindPipe(id); pipe != nullptr && !pipe->IsChecking()) return false;
  for (const auto& [id, car] : cars) {
    Vehicle* vehicle = car.vehicle.Get();
    if (vehicle == nullptr || !vehicle->GetGameObject().ActiveInHierarchy()) continue;  // merged
    if (Driving(vehicle->GetMovementState())) return false;
    if (vehicle->GetMovementState() == MovementState::Idle &&
        engine::Tweens::IsTweening(&vehicle->GetTransform()))
      return false;
    const MatchObject* match = vehicle->GetMatchObject();
    if (match != nullptr && (match->IsMerging() || (!match->IsFree() && !match->OnSlot())))
      return false;
  }
  return drag.frame < 0;
}

// Whether the next move's car is there to be dragged (its time may still be to come).
bool SimRunner::NextMoveCanStart() const {
  if (nextMove >= moves.size()) return false;
  if (moves[nextMove].booster != SimMove::Booster::None) return true;
  const Vehicle* car = Find(moves[nextMove].car);
  return car != nullptr && car->IsAvailable();
}

bool SimRunner::TryStartMove() {
  if (ended || nextMove >= moves.size() || drag.frame >= 0) return false;
  const SimMove& move = moves[nextMove];
  if (gap ? Now() + 1e-6 < static_cast<double>(*gap) * static_cast<double>(nextMove) : !Quiet())
    return false;
  switch (move.booster) {
    case SimMove::Booster::Undo:
      return Undo();
    case SimMove::Booster::Hint:
      return Hint();
    case SimMove::Booster::Slot:
      return AddSlot();
    case SimMove::Booster::None:
      break;
  }
  Vehicle* car = Find(move.car);
  if (car == nullptr || !car->IsAvailable()) return false;
  const engine::Transform& transform = car->GetTransform();
  drag.from = transform.Position();
  const engine::Vec3 axis = transform.Forward() * (move.forwards ? 1.0f : -1.0f);
  drag.to = drag.from + axis * (car->DragActivateDistance() + DRAG_MARGIN);
  drag.frame = 0;
  drag.car = move.car;
  drag.started = false;
  ++nextMove;
  return true;
}

// As the undo button does, once nothing moves.
bool SimRunner::Undo() {
  if (!Quiet()) return false;
  BoardRules* rules = board ? board->GetComponent<BoardRules>() : nullptr;
  const std::optional<std::string> car = rules != nullptr ? rules->Undo() : std::nullopt;
  ++nextMove;
  if (car)
    Print({{"event", "undo"}, {"t", Now()}, {"car", *car}});
  else
    Print({{"event", "undo"}, {"t", Now()}, {"refused", true}});
  return true;
}

// As the extra slot button does, once nothing moves.
bool SimRunner::AddSlot() {
  if (!Quiet()) return false;
  BoardRules* rules = board ? board->GetComponent<BoardRules>() : nullptr;
  ++nextMove;
  const bool added = rules != nullptr && rules->AddSlot();
  if (added)
    Print({{"event", "slot"}, {"t", Now()}, {"slots", rules->State().Slots(rules->Geometry())}});
  else
    Print({{"event", "slot"}, {"t", Now()}, {"refused", true}});
  return true;
}

// As the hint button does: the solver's next drag from here, in the moves' syntax.
bool SimRunner::Hint() {
  BoardRules* rules = board ? board->GetComponent<BoardRules>() : nullptr;
  ++nextMove;
  if (rules == nullptr) return true;
  const rules::Hint hint = rules->AskHint();
  if (hint.move)
    Print({{"event", "hint"},
           {"t", Now()},
           {"move", rules::Solver::Format(rules->Geometry(), {*hint.move})}});
  else if (hint.status == rules::Solver::Status::None)
    Print({{"event", "hint"}, {"t", Now()}, {"text", BoardRules::NO_WINNING_MOVE}});
  else
    Print({{"event", "hint"}, {"t", Now()}, {"budget", true}});
  return true;
}

// Down at the car, a few moves along its axis, then up: one frame each.
void SimRunner::StepDrag() {
  if (drag.frame < 0) return;
  if (drag.frame == 0) {
    engine::Touch::InjectDown(FINGER, ScreenOf(drag.from));
  } else if (drag.frame <= DRAG_MOVE_FRAMES) {
    const float along = static_cast<float>(drag.frame) / DRAG_MOVE_FRAMES;
    engine::Touch::InjectMove(FINGER, ScreenOf(drag.from + (drag.to - drag.from) * along));
  } else {
    engine::Touch::InjectUp(FINGER);
    drag.frame = -1;
    // A drag that did not take (the car was still growing out of its pipe, say) is tried
    // again, as a player would.
    if (!drag.started) --nextMove;
    return;
  }
  ++drag.frame;
}

void SimRunner::BeforeFrame() {
  TryStartMove();
  StepDrag();
}

bool SimRunner::AfterFrame(std::optional<double> until) {
  Poll();
  if (InterruptSignals::Received() != 0) return false;
  if (until) return Now() < *until;
  if (!endedAt) {
    const bool done = Quiet() && !NextMoveCanStart();
    if (!done) {
      quietSince = -1;
    } else if (quietSince < 0) {
      quietSince = Now();
    }
    if (ended || Now() >= MAX_SECONDS || (quietSince >= 0 && Now() - quietSince >= SETTLE_SECONDS))
      endedAt = Now();
    if (!endedAt) return true;
  }
  // The stars of the last merges are still flying to the counter.
  return Now() - *endedAt < STAR_SETTLE_SECONDS;
}

int SimRunner::Stars() const { return SavedStars() - savedStarsAtStart; }

std::optional<rules::WinReward> SimRunner::Reward() const {
  const LevelRewardSystem* rewards = Vorn::GetSystem<LevelRewardSystem>();
  return rewards != nullptr ? rewards->LastReward() : std::nullopt;
}

SimRunner::Result SimRunner::Finish() {
  const Result result = ended.value_or(Result::Incomplete);
  const char* name = result == Result::Won      ? "won"
                     : result == Result::Failed ? "failed"
                                                : "incomplete";
  const std::optional<rules::WinReward> reward = Reward();
  Print({{"result", name},
         {"stars", Stars()},
         {"merges", merges},
         {"seconds", endedAt.value_or(Now())},
         {"rating", reward ? reward->stars : 0},
         {"gold", reward ? reward->gold : 0}});
  return result;
}

SimRunner::Result SimRunner::Run(std::optional<double> until) {
  if (!until || Now() < *until) {
    do {
      BeforeFrame();
      engine::FrameLoop::Step(FRAME);
    } while (AfterFrame(until));
  }
  return Finish();
}

}  // namespace vorn::app
