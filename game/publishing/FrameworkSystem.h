#pragma once

#include <functional>
#include <string>

#include "engine/platform/PublishingService.h"
#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"

namespace vorn {

class LevelLoadedEvent;
class GamePlayingEvent;
class GameWonEvent;
class GameFailedEvent;
class LevelRewardEvent;
class ShowInterstitialAdEvent;
class ShowRewardedVideoEvent;
class IsRewardedAdReadyEvent;
class LevelSystem;

// The bridge to the publishing service: start-up of advertising (raising the splash's ceiling
// on the way), a report for every level start, win and failure, and the three advertisement
// requests, and the gold a win earns. Interstitials wait 30 s of game time after the last one (or a
// watched rewarded video, or start-up) and show from the player's level 2 on.
class FrameworkSystem final : public BaseSystem<FrameworkSystem> {
 public:
  static constexpr const char* AD_NOT_READY = "Ad is not ready!";

  // Authored.
  bool editorAdIsReady = true;
  // A development run in the editor: rewarded requests only call their editor callback and the
  // readiness query answers editorAdIsReady. The game never runs in an editor.
  bool isEditorRun = false;
  int interstitialFrequency = 30;  // seconds
  int interstitialStartLevel = 2;

  [[nodiscard]] int CurrentLevelIndex() const noexcept { return currentLevelIndex; }
  [[nodiscard]] int HighestLevelNumber() const noexcept { return highestLevelNumber; }
  [[nodiscard]] const std::string& LevelName() const noexcept { return levelName; }
  [[nodiscard]] double LastTimeInterstitialShown() const noexcept {
    return lastTimeInterstitialShown;
  }

  void Initialize() override;
  void DeInitialize() override;

  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnGamePlaying(const GamePlayingEvent& event);
  void OnGameWon(const GameWonEvent& event);
  void OnGameFailed(const GameFailedEvent& event);
  void OnLevelReward(const LevelRewardEvent& event);
  void OnShowInterstitialAd(const ShowInterstitialAdEvent& event);
  void OnShowRewardedVideo(const ShowRewardedVideoEvent& event);
  void OnIsRewardedAdReady(const IsRewardedAdReadyEvent& event);

  // The publishing service's outcome reports.
  void RewardedAdResultCallback(engine::RewardedOutcome result);
  void OnInsterstitialShown(const std::string& placement);

 private:
  void InitializeMonetization();
  static void ShowToast();
  LevelSystem* Levels();

  int currentLevelIndex = 0;
  int highestLevelNumber = 0;
  std::string levelName;
  double lastTimeInterstitialShown = 0;
  std::function<void()> rewardedCompletedCallback;
  std::function<void()> rewardedSkippedCallback;
  std::function<void()> rewardedFailedCompletedCallback;
  engine::Ref<LevelSystem> _levelSystem;
};

}  // namespace vorn
