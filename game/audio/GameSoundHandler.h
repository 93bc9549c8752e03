#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/SoundSystem.h"

namespace vorn {

class GameWonEvent;
class GameFailedEvent;
class MatchCompleteEvent;
class VehicleMovementStateChangeEvent;
class VehicleHornEvent;

// Plays the game's event sounds on the shared interface source while enabled: a car starting
// and bumping, a merge, a won and a lost level.
class GameSoundHandler final : public engine::Component {
 public:
  void OnGameWon(const GameWonEvent& event);
  void OnGameFailed(const GameFailedEvent& event);
  void OnMatchComplete(const MatchCompleteEvent& event);
  void OnVehicleMovementStateChange(const VehicleMovementStateChangeEvent& event);
  void OnVehicleHorn(const VehicleHornEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(SoundType type);

  engine::Ref<SoundSystem> _soundSystem;
};

}  // namespace vorn
