#pragma once

#include "engine/scene/Ref.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventManager.h"
#include "game/core/MovementState.h"

namespace vorn {

class MatchObject;
class Vehicle;

// A car has driven off the board; sends itself. `Create` is a template so that this header needs
// neither car class complete: it is instantiated where the car calls it.
class VehicleTakeOutEvent final : public CustomEvent {
 public:
  template <class V = Vehicle>
  static void Create(V& vehicle) {
    EventManager::Send(VehicleTakeOutEvent(
        engine::Ref<Vehicle>(vehicle),
        engine::Ref<MatchObject>(vehicle.template GetComponent<MatchObject>())));
  }

  [[nodiscard]] Vehicle* GetVehicle() const noexcept { return vehicle.Get(); }
  [[nodiscard]] MatchObject* GetMatchObject() const noexcept { return matchObject.Get(); }

 private:
  VehicleTakeOutEvent(engine::Ref<Vehicle> car, engine::Ref<MatchObject> match) noexcept
      : vehicle(car), matchObject(match) {}

  engine::Ref<Vehicle> vehicle;
  engine::Ref<MatchObject> matchObject;
};

// A car changed its movement state; sends itself.
// A tapped car that cannot leave either way: it honks (a short horn and a light haptic tick).
class VehicleHornEvent final : public CustomEvent {
 public:
  static void Create() { EventManager::Send(VehicleHornEvent()); }

 private:
  VehicleHornEvent() = default;
};

class VehicleMovementStateChangeEvent final : public CustomEvent {
 public:
  static void Create(MovementState movementState) {
    EventManager::Send(VehicleMovementStateChangeEvent(movementState));
  }

  [[nodiscard]] MovementState GetMovementState() const noexcept { return movementState; }

 private:
  explicit VehicleMovementStateChangeEvent(MovementState state) noexcept : movementState(state) {}

  MovementState movementState;
};

}  // namespace vorn
