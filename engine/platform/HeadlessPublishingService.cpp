#include "engine/platform/HeadlessPublishingService.h"

#include <algorithm>
#include <utility>

namespace engine {

void HeadlessPublishingService::InitializeAdvertising(std::string_view appKey, bool debug,
                                                      std::function<void()> onInitialized) {
  calls.emplace_back(PublishingCall::Kind::InitializeAdvertising, 0, std::string(appKey), debug);
  pending.push_back([this, onInitialized = std::move(onInitialized)] {
    initialized = true;
    if (onInitialized) onInitialized();
  });
}

bool HeadlessPublishingService::IsRewardedVideoAvailable() {
  calls.emplace_back(PublishingCall::Kind::IsRewardedVideoAvailable);
  return rewardedAvailable;
}

void HeadlessPublishingService::ShowRewardedVideo(std::function<void(RewardedOutcome)> onOutcome) {
  calls.emplace_back(PublishingCall::Kind::ShowRewardedVideo);
  const RewardedOutcome outcome = rewardedAvailable ? rewardedOutcome : RewardedOutcome::Failed;
  if (onOutcome)
    pending.push_back([onOutcome = std::move(onOutcome), outcome] { onOutcome(outcome); });
}

bool HeadlessPublishingService::IsInterstitialReady() {
  calls.emplace_back(PublishingCall::Kind::IsInterstitialReady);
  return interstitialReady;
}

void HeadlessPublishingService::ShowInterstitial(std::function<void()> onShown) {
  calls.emplace_back(PublishingCall::Kind::ShowInterstitial);
  if (interstitialReady && onShown) pending.push_back(std::move(onShown));
}

void HeadlessPublishingService::ReportLevelStarted(int levelNumber) {
  calls.emplace_back(PublishingCall::Kind::LevelStarted, levelNumber);
}

void HeadlessPublishingService::ReportLevelCompleted(int levelNumber) {
  calls.emplace_back(PublishingCall::Kind::LevelCompleted, levelNumber);
}

void HeadlessPublishingService::ReportLevelFailed(int levelNumber) {
  calls.emplace_back(PublishingCall::Kind::LevelFailed, levelNumber);
}

void HeadlessPublishingService::Update() {
  // Taken out first: a completion that asks for more is answered at the next Update.
  std::vector<std::function<void()>> due = std::exchange(pending, {});
  for (auto& completion : due) completion();
}

std::size_t HeadlessPublishingService::CountOf(PublishingCall::Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(),
                    [kind](const PublishingCall& call) { return call.kind == kind; }));
}

}  // namespace engine
