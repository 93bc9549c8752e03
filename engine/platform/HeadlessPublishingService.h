#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PublishingService.h"

namespace engine {

// One call the game made into the publishing service.
struct PublishingCall {
  enum class Kind {
    InitializeAdvertising,
    IsRewardedVideoAvailable,
    ShowRewardedVideo,
    IsInterstitialReady,
    ShowInterstitial,
    LevelStarted,
    LevelCompleted,
    LevelFailed,
    CurrencyEarned,
  };

  explicit PublishingCall(Kind callKind, int level = 0, std::string key = {}, bool isDebug = false)
      : kind(callKind), levelNumber(level), appKey(std::move(key)), debug(isDebug) {}

  Kind kind;
  int levelNumber;     // the level reports
  std::string appKey;  // InitializeAdvertising; CurrencyEarned: the currency
  bool debug;          // InitializeAdvertising
  int amount = 0;      // CurrencyEarned

  bool operator==(const PublishingCall&) const = default;
};

// A publishing service without a network: records every call, answers the availability queries
// as configured (nothing available by default, as on a desktop without advertising), and
// delivers completions at the next Update. A rewarded video that is shown ends with the
// configured outcome (Finished by default); one asked for while unavailable ends Failed.
class HeadlessPublishingService final : public PublishingService {
 public:
  void InitializeAdvertising(std::string_view appKey, bool debug,
                             std::function<void()> onInitialized) override;
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(RewardedOutcome)> onOutcome) override;
  [[nodiscard]] bool IsInterstitialReady() override;
  void ShowInterstitial(std::function<void()> onShown) override;
  void ReportLevelStarted(int levelNumber) override;
  void ReportLevelCompleted(int levelNumber) override;
  void ReportLevelFailed(int levelNumber) override;
  void ReportCurrencyEarned(std::string_view currency, int amount, int levelNumber) override;
  void Update() override;

  void SetRewardedVideoAvailable(bool available) noexcept { rewardedAvailable_ = available; }
  void SetRewardedOutcome(RewardedOutcome outcome) noexcept { rewardedOutcome_ = outcome; }
  void SetInterstitialReady(bool ready) noexcept { interstitialReady_ = ready; }

  // True once the initialisation has completed (at the Update after InitializeAdvertising).
  [[nodiscard]] bool IsInitialized() const noexcept { return initialized_; }
  [[nodiscard]] const std::vector<PublishingCall>& Calls() const noexcept { return calls_; }
  [[nodiscard]] std::size_t CountOf(PublishingCall::Kind kind) const;
  [[nodiscard]] std::size_t PendingCount() const noexcept { return pending_.size(); }
  void ClearCalls() noexcept { calls_.clear(); }

 private:
  bool rewardedAvailable_ = false;
  RewardedOutcome rewardedOutcome_ = RewardedOutcome::Finished;
  bool interstitialReady_ = false;
  bool initialized_ = false;
  std::vector<PublishingCall> calls_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
