#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/MovementState.h"
#include "game/gameplay/IDraggable.h"
#include "game/gameplay/IObstacle.h"
#include "game/rules/Tuning.h"

namespace vorn {

class BoardRules;
struct DrivePlan;
class GridElement;
class EmojiPanel;
class MatchObject;

// A car on the board. Dragged along its length, it asks the board's rules what the drag does and
// animates the answer: it drives straight to where the rules stop it and bumps, or to the road,
// follows the road path to the exit row (waiting behind the cars on the road) and announces
// itself with VehicleTakeOutEvent. The slot bar then takes it (MatchObject::StartMovingToSlot)
// and drives it into its slot with MoveToSlot.
class Vehicle final : public engine::Component, public IDraggable, public IObstacle {
 public:
  // The car template's pieces.
  struct Parts {
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::BoxCollider> m_collider;
    engine::Ref<engine::BoxCollider> wayCollider;
    engine::Ref<MatchObject> matchObject;
    engine::Ref<EmojiPanel> emojiPanel;  // the bubble after a bump; a car may have none
  };
  // Tuning, with the template's defaults.
  struct Settings {
    float dragActivateDistance = rules::Tuning::DRAG_ACTIVATE_DISTANCE;
    float speed = rules::Tuning::CAR_SPEED;
    float vehicleSize = 1;
    float raycastSplineDistance = 1;
    float raycastStraightDistance = rules::Tuning::CAST_REACH;
    engine::LayerMask insideLayerMask = engine::ALL_LAYERS;
    engine::LayerMask outsideLayerMask = engine::ALL_LAYERS;
    engine::AnimationCurve hitRotateEase;
  };

  static constexpr float HIT_ANGLE = 5;
  static constexpr float SHRINK_SECONDS = 0.5f;
  static constexpr engine::Vec3 STRAIGHT_BOXCAST_SIZE{rules::Tuning::CAST_HALF_WIDTH,
                                                      rules::Tuning::CAST_HALF_WIDTH,
                                                      rules::Tuning::CAST_HALF_DEPTH};

  Vehicle(Parts parts, Settings settings);

  // IDraggable
  [[nodiscard]] bool IsAvailable() const override;
  bool Drag(const engine::Vec3& direction) override;
  // Drives out the way that is free, front first; when neither is, the car rocks and honks.
  void Tap() override;
  // IObstacle
  [[nodiscard]] ObstacleType GetObstacleType() const override;
  void HitAnimation(const engine::Vec3& hitDirection) override;

  // Every change sends VehicleMovementStateChangeEvent; OnSlot first turns both colliders off.
  void ChangeMovementState(MovementState state);
  // Drives the car from where it stands into the slot at slotPos; no collision tests. Completes
  // with true on arrival, false when the car was destroyed or deactivated on the way.
  [[nodiscard]] engine::Task<bool> MoveToSlot(engine::Vec3 slotPos);
  // While it drives into the bar, its place may move on (a car taken later went in front of
  // it, or a burst made room): it heads for the new one instead.
  void RetargetSlot(const engine::Vec3& slotPos);
  // Authoring: length in cells (1..3), the body's stretch and the colliders.
  void SetVehicleSize(int size);
  // Undo: back on its board at a parked pose, full length, colliders on, Idle.
  void ReturnToBoard(engine::Transform& board, const engine::Vec3& localPosition,
                     const engine::Quat& localRotation, int length);

  // What the bump shows besides the tilt (the face's bubble, plugged in by the car template).

  [[nodiscard]] MovementState GetMovementState() const noexcept { return movementState; }
  [[nodiscard]] Vehicle* GetWaiter() const noexcept { return waiter.Get(); }
  void SetWaiter(Vehicle* vehicle) { waiter = vehicle; }
  // The place of its drag in the order the board's rules decided them, from 1.
  void SetDeparture(int order) noexcept { departure = order; }
  [[nodiscard]] MatchObject* GetMatchObject() const noexcept { return matchObject.Get(); }
  [[nodiscard]] float VehicleSize() const noexcept { return vehicleSize; }
  [[nodiscard]] float Speed() const noexcept { return speed; }
  [[nodiscard]] engine::Vec3 ColliderSize() const noexcept { return colliderSize; }
  [[nodiscard]] float DragActivateDistance() const noexcept { return dragActivateDistance; }
  [[nodiscard]] engine::BoxCollider* WayCollider() const noexcept { return wayCollider.Get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] engine::Vec3 MoveDirection() const;
  [[nodiscard]] bool IsHidden() const;
  void SetColliderSize();
  [[nodiscard]] BoardRules* Rules() const;
  engine::Routine MoveStraight(float sign, DrivePlan plan);
  // A car on the road in the way: this car waits for it.
  [[nodiscard]] bool RoadAhead();
  void HitStop(IObstacle* obstacle);
  void PlaceAt(const engine::Vec3& localPosition);
  engine::Routine TakeOut(engine::Ref<GridElement> gridElement);
  engine::Task<void> MoveOnSpline(bool isback);
  [[nodiscard]] engine::SplineSample GetColliderPointOnSpline(float distance) const;
  void PlaceOnSpline(bool isback);
  static engine::Task<bool> DriveToSlot(engine::Ref<Vehicle> car, engine::Vec3 slotPos);
  // A Waiter car in the hit body that is not waiting for this car: this car waits for it.
  bool WaitFor(engine::RigidBody* body);
  // Cars on the road that wait for each other in a ring would wait forever: the one whose drag
  // came first drives on.
  [[nodiscard]] bool LeadsADeadlock() const;

  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<engine::Spline> _spline;
  engine::Ref<engine::Transform> model;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::BoxCollider> m_collider;
  engine::Ref<engine::BoxCollider> wayCollider;
  engine::Ref<MatchObject> matchObject;
  engine::Ref<EmojiPanel> emojiPanel;
  float dragActivateDistance;
  float speed;
  engine::AnimationCurve hitRotateEase;
  float vehicleSize;
  engine::Vec3 colliderSize{0.8f, 0.8f, 0.8f};
  engine::Vec3 boxcastSize{0.4f, 0.4f, 0.4f};
  float raycastSplineDistance;
  float raycastStraightDistance;
  engine::LayerMask insideLayerMask;
  engine::LayerMask outsideLayerMask;
  float moveDirectionSign = 1;
  MovementState movementState = MovementState::Idle;
  bool isMoving = false;
  float currentDistance = 0;
  engine::Ref<Vehicle> waiter;
  // The car it waits for on the road this frame, if any.
  engine::Ref<Vehicle> blockedBy;
  int departure = 0;
  float straightRayOffset = 0.5f;
  std::optional<engine::Vec3> slotTarget;  // while driving into the bar
  // Reused query buffers: no allocation per frame once warm.
  std::vector<engine::RaycastHit> hits;
  std::vector<engine::BoxCollider*> overlaps;
};

}  // namespace vorn
