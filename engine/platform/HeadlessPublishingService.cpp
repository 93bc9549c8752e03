/*
 * Logs requests, queries and reports in calls_, and parks completions in pending_ until Update
 * runs them. No callback runs inside the call that supplied it, so a caller must pump Update to
 * see a result. Configured answers are read at call time.
 */
#include "engine/platform/HeadlessPublishingService.h"

#include <algorithm>
#include <utility>

namespace engine {

void HeadlessPublishingService::InitializeAdvertising(std::string_view appKey, bool debug,
                                                      std::function<void()> onInitialized) {
  calls_.emplace_back(PublishingCall::Kind::InitializeAdvertising, 0, std::string(appKey), debug);
  // Queued even when onInitialized is empty, since this step also sets the flag; it is set first
  // so the callback already sees IsInitialized() true.
  pending_.push_back([this, onInitialized = std::move(onInitialized)] {
    initialized_ = true;
    if (onInitialized) onInitialized();
  });
}

bool HeadlessPublishingService::IsRewardedVideoAvailable() {
  calls_.emplace_back(PublishingCall::Kind::IsRewardedVideoAvailable);
  return rewardedAvailable_;
}

void HeadlessPublishingService::ShowRewardedVideo(std::function<void(RewardedOutcome)> onOutcome) {
  calls_.emplace_back(PublishingCall::Kind::ShowRewardedVideo);
  // Fixed now: a video asked for while unavailable still ends Failed if availability is switched
  // on before Update.
  const RewardedOutcome outcome = rewardedAvailable_ ? rewardedOutcome_ : RewardedOutcome::Failed;
  if (onOutcome)
    pending_.push_back([onOutcome = std::move(onOutcome), outcome] { onOutcome(outcome); });
}

bool HeadlessPublishingService::IsInterstitialReady() {
  calls_.emplace_back(PublishingCall::Kind::IsInterstitialReady);
  return interstitialReady_;
}

void HeadlessPublishingService::ShowInterstitial(std::function<void()> onShown) {
  calls_.emplace_back(PublishingCall::Kind::ShowInterstitial);
  // Unlike a rewarded video, an interstitial that is not ready drops its callback for good.
  if (interstitialReady_ && onShown) pending_.push_back(std::move(onShown));
}

void HeadlessPublishingService::ReportLevelStarted(int levelNumber) {
  calls_.emplace_back(PublishingCall::Kind::LevelStarted, levelNumber);
}

void HeadlessPublishingService::ReportLevelCompleted(int levelNumber) {
  calls_.emplace_back(PublishingCall::Kind::LevelCompleted, levelNumber);
}

void HeadlessPublishingService::ReportLevelFailed(int levelNumber) {
  calls_.emplace_back(PublishingCall::Kind::LevelFailed, levelNumber);
}

void HeadlessPublishingService::ReportCurrencyEarned(std::string_view currency, int amount,
                                                     int levelNumber) {
  // The currency travels in appKey; amount is no constructor parameter, so it is set on the new
  // element.
  calls_.emplace_back(PublishingCall::Kind::CurrencyEarned, levelNumber, std::string(currency))
      .amount = amount;
}

void HeadlessPublishingService::Update() {
  // Taken out first: a completion that asks for more is answered at the next Update.
  std::vector<std::function<void()>> due = std::exchange(pending_, {});
  // Calling an empty std::function throws, so whatever queues here must test or wrap the callback
  // first.
  for (auto& completion : due) completion();
}

std::size_t HeadlessPublishingService::CountOf(PublishingCall::Kind kind) const {
  // Covers only calls since the last ClearCalls.
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(),
                    [kind](const PublishingCall& call) { return call.kind == kind; }));
}

}  // namespace engine
