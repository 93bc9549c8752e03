/*
 * Answers game events with haptic presets. OnEnable and OnDisable bind and release the handlers,
 * and those that vibrate fetch the vibration system through Vibration() and call one trigger on
 * it. The handlers do not look at the player's vibration switch themselves; that is left to the
 * system.
 */
#include "game/audio/HapticManager.h"

#include "game/audio/VibrationSystem.h"
#include "game/core/EventManager.h"
#include "game/core/MovementState.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/MatchObjectEvents.h"
#include "game/core/events/VehicleEvents.h"

namespace vorn {

// The list must match the one in OnDisable, so that a disabled component gets no more events.
void HapticManager::OnEnable() {
  EventManager::Register<&HapticManager::OnGameWon>(*this);
  EventManager::Register<&HapticManager::OnGameFailed>(*this);
  EventManager::Register<&HapticManager::OnMatchObjectSelect>(*this);
  EventManager::Register<&HapticManager::OnMatchObjectPassiveSelect>(*this);
  EventManager::Register<&HapticManager::OnMatchComplete>(*this);
  EventManager::Register<&HapticManager::OnVehicleMovementStateChange>(*this);
  EventManager::Register<&HapticManager::OnVehicleHorn>(*this);
}

void HapticManager::OnDisable() {
  EventManager::Unregister<&HapticManager::OnGameWon>(*this);
  EventManager::Unregister<&HapticManager::OnGameFailed>(*this);
  EventManager::Unregister<&HapticManager::OnMatchObjectSelect>(*this);
  EventManager::Unregister<&HapticManager::OnMatchObjectPassiveSelect>(*this);
  EventManager::Unregister<&HapticManager::OnMatchComplete>(*this);
  EventManager::Unregister<&HapticManager::OnVehicleMovementStateChange>(*this);
  EventManager::Unregister<&HapticManager::OnVehicleHorn>(*this);
}

// Looks the system up again whenever the cached reference is empty. The result can be null, so
// callers test it before each use.
VibrationSystem* HapticManager::Vibration() {
  if (!_vibrationSystem) _vibrationSystem = Vorn::GetSystem<VibrationSystem>();
  return _vibrationSystem.Get();
}

// A win already celebrates on screen and in sound.
void HapticManager::OnGameWon(const GameWonEvent& /*event*/) {}

void HapticManager::OnGameFailed(const GameFailedEvent& /*event*/) {
  if (VibrationSystem* v = Vibration()) v->TriggerFailure();
}

// A direct selection gives a light impact, while a passive one gives the selection preset, so the
// two feel different.
void HapticManager::OnMatchObjectSelect(const MatchObjectSelectEvent& /*event*/) {
  if (VibrationSystem* v = Vibration()) v->TriggerLight();
}

void HapticManager::OnMatchObjectPassiveSelect(const MatchObjectPassiveSelectEvent& /*event*/) {
  if (VibrationSystem* v = Vibration()) v->TriggerSelection();
}

void HapticManager::OnMatchComplete(const MatchCompleteEvent& /*event*/) {
  if (VibrationSystem* v = Vibration()) v->TriggerSuccess();
}

// Straight, when a car sets off, gives the selection preset, and Idle, when it comes to rest, a
// medium impact. Other states give nothing. GameSoundHandler plays its start and bump sounds on
// the same two states.
void HapticManager::OnVehicleMovementStateChange(const VehicleMovementStateChangeEvent& event) {
  VibrationSystem* v = Vibration();
  if (v == nullptr) return;
  if (event.GetMovementState() == MovementState::Straight) v->TriggerSelection();
  if (event.GetMovementState() == MovementState::Idle) v->TriggerMedium();
}

void HapticManager::OnVehicleHorn(const VehicleHornEvent& /*event*/) {
  if (VibrationSystem* v = Vibration()) v->TriggerLight();
}

}  // namespace vorn
