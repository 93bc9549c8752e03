/*
 * Turns a rate-us event into a review dialog request. While the component is enabled, the event
 * leads to a level check, and a match starts a routine that first requests the review flow and
 * then launches it with the information the request returned. TryToShow enters at the routine and
 * skips the level check.
 */
#include "game/publishing/RateUsHandler.h"

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/ReviewService.h"
#include "engine/routine/Routines.h"
#include "game/core/EventManager.h"
#include "game/core/events/RateUsEvents.h"
#include "game/flow/LevelSystem.h"
#include "game/publishing/RemoteConfigurationSystem.h"

namespace vorn {

void RateUsHandler::OnEnable() { EventManager::Register<&RateUsHandler::OnRequestRateUs>(*this); }

void RateUsHandler::OnDisable() {
  EventManager::Unregister<&RateUsHandler::OnRequestRateUs>(*this);
}

void RateUsHandler::OnRequestRateUs(const RequestRateUsEvent& /*event*/) { RequestRateUsPanel(); }

void RateUsHandler::RequestRateUsPanel() {
  // Each system is looked up on the first request and kept; a reference that is still empty is
  // tried again on the next one.
  if (!_remoteConfigurationSystem)
    _remoteConfigurationSystem = Vorn::GetSystem<RemoteConfigurationSystem>();
  if (!_levelSystem) _levelSystem = Vorn::GetSystem<LevelSystem>();
  const RemoteConfigurationSystem* remote = _remoteConfigurationSystem.Get();
  const LevelSystem* levels = _levelSystem.Get();
  if (remote == nullptr || levels == nullptr) return;
  // Equality, not at least: with a RateUsLevel of 2 only a highest level of 3 passes, and a player
  // already at 4 is not asked.
  if (levels->HighestLevelNumber() == remote->RateUsLevel() + 1) TryToShow();
}

void RateUsHandler::TryToShow() { static_cast<void>(engine::StartRoutine(*this, ReviewRoutine())); }

engine::Routine RateUsHandler::ReviewRoutine() {
  engine::ReviewService& service = engine::ReviewService::Current();
  // The shared pointer lives in the coroutine frame, so the raw pointer captured below stays valid
  // while the routine is suspended.
  const std::shared_ptr<const engine::ReviewOperation> request = service.RequestReviewFlow();
  // Named: g++ 12 mishandles a temporary lambda with captures inside co_await.
  const auto requested = [operation = request.get()] { return operation->IsDone(); };
  co_await engine::WaitUntil(requested);
  if (request->Error() != engine::ReviewErrorCode::NoError) {
    engine::Log::Error("Error while getting review flow: " +
                       std::string(engine::ReviewErrorCodeName(request->Error())));
    // Launching needs the information from a successful request, so an error ends the routine
    // here.
    co_return;
  }
  const std::shared_ptr<const engine::ReviewOperation> launch =
      engine::ReviewService::Current().LaunchReviewFlow(request->Info());
  const auto launched = [operation = launch.get()] { return operation->IsDone(); };
  co_await engine::WaitUntil(launched);
  if (launch->Error() != engine::ReviewErrorCode::NoError)
    engine::Log::Error("Error while getting launch flow: " +
                       std::string(engine::ReviewErrorCodeName(launch->Error())));
}

}  // namespace vorn
