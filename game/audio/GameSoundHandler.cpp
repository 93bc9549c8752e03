/*
 * Turns game events into interface sounds. While the component is enabled, the event manager calls
 * its handlers; each chooses a sound type and passes it to Play, which hands it to the sound
 * system. The cached reference to that system is the only state they share.
 */
#include "game/audio/GameSoundHandler.h"

#include "game/core/EventManager.h"
#include "game/core/MovementState.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/VehicleEvents.h"

namespace vorn {

// Each handler registered here needs its counterpart in OnDisable, or it would stay registered
// while the component is disabled.
void GameSoundHandler::OnEnable() {
  EventManager::Register<&GameSoundHandler::OnGameWon>(*this);
  EventManager::Register<&GameSoundHandler::OnGameFailed>(*this);
  EventManager::Register<&GameSoundHandler::OnMatchComplete>(*this);
  EventManager::Register<&GameSoundHandler::OnVehicleMovementStateChange>(*this);
  EventManager::Register<&GameSoundHandler::OnVehicleHorn>(*this);
}

void GameSoundHandler::OnDisable() {
  EventManager::Unregister<&GameSoundHandler::OnGameWon>(*this);
  EventManager::Unregister<&GameSoundHandler::OnGameFailed>(*this);
  EventManager::Unregister<&GameSoundHandler::OnMatchComplete>(*this);
  EventManager::Unregister<&GameSoundHandler::OnVehicleMovementStateChange>(*this);
  EventManager::Unregister<&GameSoundHandler::OnVehicleHorn>(*this);
}

// The system is looked up on first use and again whenever the reference is empty; without a system
// the event stays silent. The null record and blank name make PlayUI choose by type.
void GameSoundHandler::Play(SoundType type) {
  if (!_soundSystem) _soundSystem = Vorn::GetSystem<SoundSystem>();
  if (SoundSystem* sounds = _soundSystem.Get()) sounds->PlayUI(nullptr, {}, type);
}

void GameSoundHandler::OnGameWon(const GameWonEvent& /*event*/) { Play(SoundType::LevelWon); }

void GameSoundHandler::OnGameFailed(const GameFailedEvent& /*event*/) {
  Play(SoundType::LevelFailed);
}

void GameSoundHandler::OnMatchComplete(const MatchCompleteEvent& /*event*/) {
  Play(SoundType::Merge);
}

// A change to Straight sounds as a start and one to Idle as a bump; other states make no sound.
void GameSoundHandler::OnVehicleMovementStateChange(const VehicleMovementStateChangeEvent& event) {
  if (event.GetMovementState() == MovementState::Straight) Play(SoundType::CarStart);
  if (event.GetMovementState() == MovementState::Idle) Play(SoundType::CarBump);
}

void GameSoundHandler::OnVehicleHorn(const VehicleHornEvent& /*event*/) {
  Play(SoundType::CarHorn);
}

}  // namespace vorn
