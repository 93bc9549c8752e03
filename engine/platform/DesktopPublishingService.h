#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PublishingService.h"

namespace engine {

// The publishing service of a desktop build, with no advertising network behind it: analytics
// reports are appended as JSON lines to a file ({"event": "level_completed", "level": 3,
// "time": "2026-12-24T23:05:00Z"}) without ever blocking the frame (a FIFO, a device, a link
// or a file with other links is refused with one warning), and an advertisement is a house card the
// game shows itself through the presenter. Interstitials are ready whenever a presenter is set;
// rewarded videos are available as the settings say, and end Finished once the card has been
// closed.
class DesktopPublishingService final : public PublishingService {
 public:
  // Shows a house card and calls the argument once the card is closed.
  using Presenter = std::function<void(std::function<void()> onClosed)>;

  struct Settings {
    bool rewardedVideoAvailable = false;
  };

  // An empty path keeps no analytics.
  DesktopPublishingService(std::filesystem::path analyticsFile, Settings settings);

  void SetPresenter(Presenter cardPresenter) { presenter_ = std::move(cardPresenter); }
  [[nodiscard]] const std::filesystem::path& AnalyticsFile() const noexcept { return analytics_; }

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

 private:
  void Report(std::string_view event, int levelNumber);
  // Appends one line of analytics (JSON text, no line end).
  void Append(const std::string& line);
  // Shows the card; `onClosed` is delivered at the Update after the card has closed.
  void Present(std::function<void()> onClosed);

  struct Showing {
    std::shared_ptr<bool> closed;
    std::function<void()> onClosed;
  };

  std::filesystem::path analytics_;
  Settings settings_;
  Presenter presenter_;
  bool writeFailureReported_ = false;
  std::vector<std::function<void()>> pending_;
  std::vector<Showing> showing_;
};

}  // namespace engine
