/*
 * Declares the component that lets the player feel match and vehicle events. Its handlers are
 * bound to the event manager only between OnEnable and OnDisable, and they share one cached
 * reference to the vibration system.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/VibrationSystem.h"

namespace vorn {

// Forward declarations are enough because the handlers take events by reference; the source file
// includes the full types.
class GameWonEvent;
class GameFailedEvent;
class MatchObjectSelectEvent;
class MatchObjectPassiveSelectEvent;
class MatchCompleteEvent;
class VehicleMovementStateChangeEvent;
class VehicleHornEvent;

// Turns game events into haptic presets while enabled.
class HapticManager final : public engine::Component {
 public:
  void OnGameWon(const GameWonEvent& event);
  void OnGameFailed(const GameFailedEvent& event);
  void OnMatchObjectSelect(const MatchObjectSelectEvent& event);
  void OnMatchObjectPassiveSelect(const MatchObjectPassiveSelectEvent& event);
  void OnMatchComplete(const MatchCompleteEvent& event);
  void OnVehicleMovementStateChange(const VehicleMovementStateChangeEvent& event);
  void OnVehicleHorn(const VehicleHornEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VibrationSystem* Vibration();

  // Empty until the first event that needs it, then filled by Vibration().
  engine::Ref<VibrationSystem> _vibrationSystem;
};

}  // namespace vorn
