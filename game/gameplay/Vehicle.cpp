/*
 * Drives a car from its parking place over the road into the slot bar, as a chain of routines.
 * Drag gets a plan from the board's rules and starts MoveStraight, which ends in a bump and Idle
 * again, or in TakeOut, which follows the road path and raises VehicleTakeOutEvent. MoveToSlot
 * drives the last stretch. The road and slot stages share one spline and currentDistance, so each
 * stage sets the points and zeroes the distance before it moves. movementState decides whether
 * input is accepted and whether other cars wait for this one.
 */
#include "game/gameplay/Vehicle.h"

#include "game/gameplay/EmojiPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

#include "engine/loop/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/BoardRules.h"
#include "game/gameplay/Extensions.h"
#include "game/gameplay/GridElement.h"
#include "game/gameplay/GridManager.h"
#include "game/gameplay/HitReaction.h"
#include "game/gameplay/MatchObject.h"

namespace vorn {

using engine::Vec3;

Vehicle::Vehicle(Parts parts, Settings settings)
    : model(parts.model),
      skinnedMeshRenderer(parts.skinnedMeshRenderer),
      m_collider(parts.m_collider),
      wayCollider(parts.wayCollider),
      matchObject(parts.matchObject),
      emojiPanel(parts.emojiPanel),
      dragActivateDistance(settings.dragActivateDistance),
      speed(settings.speed),
      hitRotateEase(std::move(settings.hitRotateEase)),
      vehicleSize(settings.vehicleSize),
      raycastSplineDistance(settings.raycastSplineDistance),
      raycastStraightDistance(settings.raycastStraightDistance),
      insideLayerMask(settings.insideLayerMask),
      outsideLayerMask(settings.outsideLayerMask) {}

void Vehicle::OnCreate() {
  _rigidbody = GetComponent<engine::RigidBody>();
  _spline = GetComponent<engine::Spline>();
  if (!matchObject) matchObject = GetComponent<MatchObject>();
  // Has to come before the next line, which halves the colliderSize computed here.
  SetColliderSize();
  boxcastSize = colliderSize * 0.5f;
  straightRayOffset = vehicleSize * 0.5f;
}

void Vehicle::OnEnable() {
  // The board's rules show the colour once a neighbouring cell is free.
  if (IsHidden())
    if (MatchObject* match = matchObject.Get()) match->HideType();
}

void Vehicle::OnDestroy() {
  engine::Tweens::Kill(&GetTransform());
  if (model) engine::Tweens::Kill(model.Get());
  if (skinnedMeshRenderer) engine::Tweens::KillById(skinnedMeshRenderer.Get());
  engine::Tweens::KillById(this);
}

bool Vehicle::IsHidden() const {
  const MatchObject* match = matchObject.Get();
  return match != nullptr && match->HideTypeFlag();
}

bool Vehicle::IsAvailable() const { return movementState == MovementState::Idle && !IsHidden(); }

// RoadAhead and MoveOnSpline stop only for a Waiter. Parked cars and cars on their straight drive
// are Stoppers, which both checks skip: the board's rules settle those meetings.
ObstacleType Vehicle::GetObstacleType() const {
  switch (movementState) {
    case MovementState::BackManeuver:
    case MovementState::OnSpline:
    case MovementState::OnSlot:
      return ObstacleType::Waiter;
    case MovementState::Idle:
    case MovementState::Straight:
      break;
  }
  return ObstacleType::Stopper;
}

Vec3 Vehicle::MoveDirection() const { return GetTransform().Forward() * moveDirectionSign; }

void Vehicle::SetColliderSize() {
  colliderSize = {rules::Tuning::CAR_WIDTH, rules::Tuning::CAR_WIDTH,
                  vehicleSize - rules::Tuning::CAR_LENGTH_GAP};
  if (m_collider) m_collider->SetSize(colliderSize);
  if (wayCollider) wayCollider->SetSize(colliderSize);
}

// The blend shape weight grows by 100 per unit above one: size 1 gives 0, size 2 gives 100, size 3
// gives 200. TakeOut relies on this when it tweens the weight to 0 for a car of size 1.
void Vehicle::SetVehicleSize(int size) {
  vehicleSize = static_cast<float>(size);
  if (skinnedMeshRenderer)
    skinnedMeshRenderer->SetBlendShapeWeight(0, static_cast<float>(size) * 100 - 100);
  SetColliderSize();
}

void Vehicle::ReturnToBoard(engine::Transform& board, const Vec3& localPosition,
                            const engine::Quat& localRotation, int length) {
  engine::Transform& transform = GetTransform();
  // Running tweens go first, or they would write over the pose and the blend shape set below.
  engine::Tweens::Kill(&transform);
  if (skinnedMeshRenderer) engine::Tweens::KillById(skinnedMeshRenderer.Get());
  transform.SetParent(&board, false);
  transform.SetLocalPosition(localPosition);
  transform.SetLocalRotation(localRotation);
  transform.SetLocalScale(Vec3(1));
  SetVehicleSize(length);
  // ChangeMovementState switches the colliders off for OnSlot but never on again, so a returning
  // car needs it done here.
  if (m_collider) m_collider->SetEnabled(true);
  if (wayCollider) {
    wayCollider->SetEnabled(true);
    // MoveOnSpline leaves this collider at a point ahead of the car; it is brought back onto the
    // car.
    wayCollider->GetTransform().SetLocalPosition(Vec3(0));
    wayCollider->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  waiter.Reset();
  blockedBy.Reset();
  if (MatchObject* match = matchObject.Get()) match->ReturnFromSlot();
  // Last, because an Idle car accepts drags and listeners are told at once; by now pose, size and
  // colliders are those of a parked car.
  ChangeMovementState(MovementState::Idle);
}

void Vehicle::ChangeMovementState(MovementState state) {
  if (state == MovementState::OnSlot) {
    if (m_collider) m_collider->SetEnabled(false);
    if (wayCollider) wayCollider->SetEnabled(false);
  }
  movementState = state;
  VehicleMovementStateChangeEvent::Create(state);
}

BoardRules* Vehicle::Rules() const {
  // Parked and pushed-out cars are children of their board's root until the bar takes them.
  const engine::Transform* parent = GetTransform().Parent();
  return parent != nullptr ? parent->GetComponent<BoardRules>() : nullptr;
}

bool Vehicle::Drag(const Vec3& direction) {
  if (movementState != MovementState::Idle || IsHidden()) return false;
  // The part of the drag along the car, positive towards its front. A drag straight across the car
  // gives 0 and is ignored, however long it is.
  const float d = glm::dot(direction, GetTransform().Forward());
  if (std::abs(d) <= dragActivateDistance) return false;
  // The rules are asked only after the cheap refusals above, so no plan is made for a car that
  // will not drive.
  BoardRules* rules = Rules();
  std::optional<DrivePlan> plan = rules != nullptr ? rules->Drag(*this, d >= 0) : std::nullopt;
  if (!plan) return false;
  engine::StartRoutine(*this, MoveStraight(d >= 0 ? 1.0f : -1.0f, std::move(*plan)));
  return true;
}

void Vehicle::Tap() {
  if (movementState != MovementState::Idle) return;
  const BoardRules* rules = Rules();
  const std::optional<bool> way =
      rules != nullptr && !IsHidden() ? rules->WayOut(*this) : std::nullopt;
  // Tap goes through Drag with a made-up drag just over the threshold: with dragActivateDistance
  // 0.5 it is 1.5 along the car, negative for a way out at the back.
  const float past = dragActivateDistance + 1;
  if (way && Drag(GetTransform().Forward() * (*way ? past : -past))) return;
  // Reached when the car is hidden, has no way out or its drag was refused: it shakes and honks
  // instead of driving.
  HitAnimation(GetTransform().Right());
  VehicleHornEvent::Create();
}

// Records the car to wait for. Refuses a car that already waits for this one, so two cars do not
// hold each other; longer rings are left to LeadsADeadlock. `body` must not be null.
bool Vehicle::WaitFor(engine::RigidBody* body) {
  Vehicle* other = body->GetComponent<Vehicle>();
  if (other == nullptr || other == this || other->GetWaiter() == this) return false;
  waiter = other;
  return true;
}

bool Vehicle::RoadAhead() {
  const Vec3 direction = MoveDirection();
  const float length = glm::length(direction);
  const Vec3 u = length > 1e-5f ? direction / length : Vec3(0, 0, 0);
  const engine::Transform& transform = GetTransform();
  // The cast starts at the leading end of the car, not its centre: a car of size 3 starts it 1.5
  // units along the driving direction.
  engine::Physics::BoxCastAll(transform.Position() + u * straightRayOffset, STRAIGHT_BOXCAST_SIZE,
                              transform.Rotation(), u, raycastStraightDistance, insideLayerMask,
                              hits);
  bool wait = false;
  // WaitFor stands on the left of the `||` below so that it runs for each waiting car hit; with
  // the operands swapped, the first success would skip the rest and `waiter` would stay at that
  // first car.
  for (const engine::RaycastHit& hit : hits) {
    engine::RigidBody* body = hit.rigidBody;
    if (body == nullptr || &body->GetGameObject() == &GetGameObject()) continue;
    const IObstacle* obstacle = body->GetComponent<IObstacle>();
    if (obstacle != nullptr && obstacle->GetObstacleType() == ObstacleType::Waiter)
      wait = WaitFor(body) || wait;
  }
  return wait;
}

// The rules have decided where the drive ends; it is animated at `speed` and ends exactly there,
// whatever the frame rate. It waits while a car decided earlier still passes through its way, or
// a car on the road is in front of it.
engine::Routine Vehicle::MoveStraight(float sign, DrivePlan plan) {
  moveDirectionSign = sign;
  ChangeMovementState(MovementState::Straight);
  isMoving = true;
  co_await engine::NextFrame();
  // A stuck car makes no move and reports no arrival; it goes straight to the bump at the end.
  if (plan.kind != rules::Outcome::Kind::Stuck) {
    // The car stays under its board for the whole straight drive.
    const engine::Ref<BoardRules> board(Rules());
    for (;;) {
      const BoardRules* rules = board.Get();
      if ((rules != nullptr && !rules->ClearToGo(*this)) || RoadAhead()) {
        co_await engine::NextFrame();
        continue;
      }
      const Vec3 local = GetTransform().LocalPosition();
      const float left = glm::length(plan.target - local);
      const float step = speed * engine::Time::DeltaTime();
      // The last step lands exactly on the target. With a step of 0.2 and 0.5 left, the car goes
      // to 0.3, then 0.1, then is placed on it. This also catches a distance of 0 before the
      // division below.
      if (left <= step) {
        PlaceAt(plan.target);
        break;
      }
      PlaceAt(local + (plan.target - local) * (step / left));
      co_await engine::NextFrame();
    }
    if (BoardRules* rules = board.Get()) rules->Arrived(*this);
  }
  isMoving = false;
  if (plan.kind == rules::Outcome::Kind::Leave) {
    const Board* board = GetTransform().Parent()->GetComponent<Board>();
    GridManager* grid = board != nullptr ? board->GetGridManager() : nullptr;
    GridElement* cell = grid != nullptr ? grid->Get(plan.roadCell) : nullptr;
    // The cell may be null here; TakeOut treats that like a missing path and stops the car.
    engine::StartRoutine(*this, TakeOut(engine::Ref<GridElement>(cell)));
    co_return;
  }
  engine::GameObject* hit = plan.hit.Get();
  // If the object to hit is gone by now, the car still plays its own bump.
  HitStop(hit != nullptr ? hit->GetComponent<IObstacle>() : nullptr);
}

// Plans are in the board's local space while the rigid body is moved in world space, hence the
// conversion through the parent.
void Vehicle::PlaceAt(const Vec3& localPosition) {
  const engine::Transform* parent = GetTransform().Parent();
  const Vec3 position = parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
  if (engine::RigidBody* body = _rigidbody.Get())
    body->MovePosition(position);
  else
    GetTransform().SetPosition(position);
}

// A bump against `obstacle`, or against nothing at a road that leads nowhere.
void Vehicle::HitStop(IObstacle* obstacle) {
  isMoving = false;
  const Vec3 direction = MoveDirection();
  if (obstacle != nullptr) obstacle->HitAnimation(direction);
  // The obstacle is knocked along the drive and this car the opposite way.
  HitAnimation(-direction);
  if (EmojiPanel* panel = emojiPanel.Get()) panel->EnableEmojiPanel();
  ChangeMovementState(MovementState::Idle);
}

void Vehicle::HitAnimation(const Vec3& hitDirection) {
  if (engine::Transform* modelTransform = model.Get())
    HitReaction::Play(*modelTransform, GetTransform(), hitDirection, HIT_ANGLE, hitRotateEase,
                      true);
}

// Takes the car from the road cell to the path's end. The take-out event is raised only once the
// drive is complete, since the slot bar takes over from there.
engine::Routine Vehicle::TakeOut(engine::Ref<GridElement> gridElement) {
  // Asked before the shrink: a car that cannot leave stays as it is.
  GridElement* cell = gridElement.Get();
  const auto path = cell != nullptr ? cell->GetPath() : std::nullopt;
  if (!path || path->empty()) {
    // The rules found this path: the board's road grid and the rules' are the same one.
    engine::Log::Error("A car reached a road cell without a path to the exit.");
    HitStop(nullptr);
    co_return;
  }
  if (vehicleSize != 1) {
    // The colliders shrink to one cell at once, while the visible model follows over
    // SHRINK_SECONDS.
    vehicleSize = 1;
    SetColliderSize();
    if (skinnedMeshRenderer)
      Extensions::TweenBlendShape(*skinnedMeshRenderer, 0, 0, SHRINK_SECONDS);
  }
  engine::Transform& transform = GetTransform();
  if (path->size() == 1) {
    const Vec3 target = (*path)[0];
    // Keeps the car's usual speed: 6 units at speed 12 take 0.5 seconds.
    const float duration = glm::length(target - transform.Position()) / speed;
    co_await engine::Tweens::Move(transform, target, duration);
    VehicleTakeOutEvent::Create(*this);
    co_return;
  }
  engine::Spline& spline = *_spline;
  const Vec3 p0 = (*path)[0];
  const Vec3 p1 = (*path)[1];
  if (moveDirectionSign < 0) {
    ChangeMovementState(MovementState::BackManeuver);
    // The spline is laid from beyond the road cell to the car, and the car travels it from end to
    // start, so it backs out. The first point mirrors p1 about p0: with p0 at x 0 and p1 at x 1 it
    // is x -1, which leaves the car room to drive forwards through p0.
    spline.SetPoints({engine::SplineControlPoint::Plain(p0 - (p1 - p0)),
                      engine::SplineControlPoint::Plain(p0),
                      engine::SplineControlPoint::Plain(transform.Position())});
    currentDistance = 0;
    co_await MoveOnSpline(true);
  }
  ChangeMovementState(MovementState::OnSpline);
  // Must be set before the forward drive: GetColliderPointOnSpline picks the end it measures from
  // by this sign.
  moveDirectionSign = 1;
  spline.SetPoints(Extensions::GetSplinePath(*path, transform.Position()));
  currentDistance = 0;
  co_await MoveOnSpline(false);
  VehicleTakeOutEvent::Create(*this);
}

engine::SplineSample Vehicle::GetColliderPointOnSpline(float distance) const {
  const engine::Spline& spline = *_spline;
  const float parameter =
      moveDirectionSign < 0
          ? spline.Travel(1, currentDistance + distance, engine::TravelDirection::Backward)
          : spline.Travel(0, currentDistance + distance, engine::TravelDirection::Forward);
  return spline.Evaluate(parameter);
}

void Vehicle::PlaceOnSpline(bool isback) {
  const engine::Spline& spline = *_spline;
  const float parameter = isback
                              ? spline.Travel(1, currentDistance, engine::TravelDirection::Backward)
                              : spline.Travel(0, currentDistance, engine::TravelDirection::Forward);
  const engine::SplineSample sample = spline.Evaluate(parameter);
  GetTransform().SetPositionAndRotation(sample.position, sample.rotation);
}

engine::Task<void> Vehicle::MoveOnSpline(bool isback) {
  const float length = _spline->TotalLength();
  while (currentDistance < length) {
    co_await engine::NextFrame();
    // A reversing car checks three points ahead instead of one. `last` ends up at the furthest of
    // them, where the way collider is put below.
    const int lookAhead = movementState == MovementState::BackManeuver ? 3 : 1;
    bool blocked = false;
    engine::SplineSample last;
    for (int i = 1; i <= lookAhead; ++i) {
      last = GetColliderPointOnSpline(raycastSplineDistance * static_cast<float>(i));
      engine::Physics::OverlapBox(last.position, boxcastSize, last.rotation, outsideLayerMask,
                                  overlaps);
      for (engine::BoxCollider* collider : overlaps) {
        engine::RigidBody* body = collider->AttachedRigidBody();
        if (body == nullptr || &body->GetGameObject() == &GetGameObject()) continue;
        const IObstacle* obstacle = body->GetComponent<IObstacle>();
        if (obstacle == nullptr || obstacle->GetObstacleType() != ObstacleType::Waiter) continue;
        if (WaitFor(body)) {
          blocked = true;
          // WaitFor has just set `waiter`. Unlike it, blockedBy is cleared as soon as a frame
          // finds the way free, so the chain shows only present blocks.
          blockedBy = waiter;
        }
      }
    }
    if (!blocked) blockedBy.Reset();
    // The car let through keeps its blockedBy, so the other cars of the ring still see the ring
    // closed and go on waiting.
    if (blocked && LeadsADeadlock()) blocked = false;
    if (!blocked) {
      currentDistance += speed * engine::Time::DeltaTime();
      PlaceOnSpline(isback);
    }
    if (wayCollider)
      wayCollider->GetTransform().SetPositionAndRotation(last.position, last.rotation);
  }
}

// Follows blockedBy from car to car. If the chain returns here it is a ring, and the car with the
// lowest departure may go: of 4, 7 and 9, car 4 drives and the others wait. A chain that ends, or
// runs into a ring without this car, gives false.
bool Vehicle::LeadsADeadlock() const {
  // A ring holds at most every car on the road; this bound keeps a broken chain finite.
  constexpr int LONGEST_RING = 64;
  int first = departure;
  const Vehicle* car = blockedBy.Get();
  for (int i = 0; i < LONGEST_RING && car != nullptr; ++i, car = car->blockedBy.Get()) {
    if (car == this) return departure == first;
    first = std::min(first, car->departure);
  }
  return false;
}

engine::Task<bool> Vehicle::MoveToSlot(Vec3 slotPos) {
  return DriveToSlot(engine::Ref<Vehicle>(this), slotPos);
}

// Bends a drive to the slot that is under way; without one, or with the same target, nothing
// happens. DriveToSlot reads the spline and currentDistance afresh each frame, so it carries on
// along the new points without a restart.
void Vehicle::RetargetSlot(const Vec3& slotPos) {
  if (!slotTarget || glm::length(*slotTarget - slotPos) < 1e-4f) return;
  slotTarget = slotPos;
  // On from where it is now, still coming in from above the slot.
  const Vec3 position = GetTransform().Position();
  _spline->SetPoints(Extensions::GetSplinePath({slotPos + Vec3(0, 0, 1), slotPos}, position));
  currentDistance = 0;
}

// Works through a Ref instead of `this`, because the car can be destroyed between frames. Gives
// true on arrival and false when the car is gone or inactive. The car must exist when the drive
// starts.
engine::Task<bool> Vehicle::DriveToSlot(engine::Ref<Vehicle> car, Vec3 slotPos) {
  {
    Vehicle& self = *car;
    const Vec3 position = self.GetTransform().Position();
    // Leaves by one unit towards -z and enters from one unit on the +z side: from (5, 0, 2) to a
    // slot at (1, 0, -6) the route is (5, 0, 1), (1, 0, -5), (1, 0, -6).
    self._spline->SetPoints(Extensions::GetSplinePath(
        {position + Vec3(0, 0, -1), slotPos + Vec3(0, 0, 1), slotPos}, position));
    self.currentDistance = 0;
    self.slotTarget = slotPos;
  }
  for (;;) {
    Vehicle* self = car.Get();
    if (self == nullptr || !self->IsActiveAndEnabled()) co_return false;
    // Tested before the step, so the car has been placed for its final distance a frame before the
    // drive reports arrival.
    if (self->currentDistance >= self->_spline->TotalLength()) {
      self->slotTarget.reset();
      co_return true;
    }
    self->currentDistance += self->speed * engine::Time::DeltaTime();
    self->PlaceOnSpline(false);
    co_await engine::NextFrame();
  }
}

}  // namespace vorn
