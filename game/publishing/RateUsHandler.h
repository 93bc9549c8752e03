#pragma once

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vorn {

class LevelSystem;
class RemoteConfigurationSystem;
class RequestRateUsEvent;

// Asks the platform's review service for its rating dialog: on request only when the player
// has just reached the level after RateUsLevel, or at once through TryToShow (a button). The
// service decides whether a dialog really shows; its errors are logged.
class RateUsHandler final : public engine::Component {
 public:
  void RequestRateUsPanel();
  void TryToShow();
  void OnRequestRateUs(const RequestRateUsEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReviewRoutine();

  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<LevelSystem> _levelSystem;
};

}  // namespace vorn
