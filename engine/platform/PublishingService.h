#pragma once

#include <functional>
#include <string_view>

namespace engine {

// How a rewarded video ended.
enum class RewardedOutcome { Failed, Skipped, Finished };

[[nodiscard]] std::string_view RewardedOutcomeName(RewardedOutcome outcome) noexcept;

// The advertising and analytics publishing service.
//
// Completions (advertising initialised, a rewarded video's outcome, an interstitial shown) are
// delivered by `Update`, which whoever owns the frame loop calls once per frame: never inside the
// call that asked for them, so a callback may start the next request. A callback runs at most
// once; a caller that can go away before it runs must not capture itself unguarded.
class PublishingService {
 public:
  virtual ~PublishingService() = default;

  virtual void InitializeAdvertising(std::string_view appKey, bool debug,
                                     std::function<void()> onInitialized) = 0;

  [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
  // Shows a rewarded video; `onOutcome` gets Failed when none could be shown.
  virtual void ShowRewardedVideo(std::function<void(RewardedOutcome)> onOutcome) = 0;

  [[nodiscard]] virtual bool IsInterstitialReady() = 0;
  // Shows an interstitial if one is ready; `onShown` runs once it has been shown, not at all
  // when none was ready.
  virtual void ShowInterstitial(std::function<void()> onShown) = 0;

  // Analytics; the level number is the player's level number.
  virtual void ReportLevelStarted(int levelNumber) = 0;
  virtual void ReportLevelCompleted(int levelNumber) = 0;
  virtual void ReportLevelFailed(int levelNumber) = 0;
  // An amount of a currency the player earned on that level.
  virtual void ReportCurrencyEarned(std::string_view currency, int amount, int levelNumber) = 0;

  virtual void Update() = 0;

  // The installed service, else a built-in headless one. `Install` does not take ownership; it
  // returns the previously installed service (nullptr: none).
  [[nodiscard]] static PublishingService& Current();
  static PublishingService* Install(PublishingService* service);
};

}  // namespace engine
