/*
 * Connects game events to the engine's publishing service and keeps the little state that needs.
 * Initialize starts advertising and then registers the handlers; DeInitialize takes them off
 * again. A loaded level refreshes the cached level numbers, which the start, win and fail reports
 * and the interstitial gate read later. Advertisement requests check their conditions first, and
 * the service's answers come back through lambdas that hold a Ref to the system, so an answer
 * after its destruction does nothing. The time of the last interstitial is shared by start-up,
 * both kinds of advertisement and the gate.
 */
#include "game/publishing/FrameworkSystem.h"

#include "engine/loop/Time.h"
#include "game/core/EventManager.h"
#include "game/core/VornConstants.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/PublishingEvents.h"
#include "game/core/events/RewardEvents.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/Levels.h"
#include "game/ui/ToastMessageWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

void SendPercentage(int percentage) {
  EventManager::Send(SetGameOpenLoadingPercentageEvent::Create(percentage));
}

// The one clock for both stamping and comparing interstitial times; the two must stay on the same
// time base for the difference to mean seconds waited.
double Now() { return engine::Time::TimeSinceStart(); }

}  // namespace

void FrameworkSystem::Initialize() {
  SendPercentage(25);
  InitializeMonetization();
  SendPercentage(40);
  SendPercentage(60);
  EventManager::Register<&FrameworkSystem::OnLevelLoaded>(*this);
  EventManager::Register<&FrameworkSystem::OnGamePlaying>(*this);
  EventManager::Register<&FrameworkSystem::OnGameWon>(*this);
  EventManager::Register<&FrameworkSystem::OnGameFailed>(*this);
  EventManager::Register<&FrameworkSystem::OnLevelReward>(*this);
  EventManager::Register<&FrameworkSystem::OnShowInterstitialAd>(*this);
  EventManager::Register<&FrameworkSystem::OnShowRewardedVideo>(*this);
  EventManager::Register<&FrameworkSystem::OnIsRewardedAdReady>(*this);
  SendPercentage(80);
}

// Mirrors the registrations in Initialize one for one. The handlers are bound to this object, so a
// handler added there needs its line here too.
void FrameworkSystem::DeInitialize() {
  EventManager::Unregister<&FrameworkSystem::OnLevelLoaded>(*this);
  EventManager::Unregister<&FrameworkSystem::OnGamePlaying>(*this);
  EventManager::Unregister<&FrameworkSystem::OnGameWon>(*this);
  EventManager::Unregister<&FrameworkSystem::OnGameFailed>(*this);
  EventManager::Unregister<&FrameworkSystem::OnLevelReward>(*this);
  EventManager::Unregister<&FrameworkSystem::OnShowInterstitialAd>(*this);
  EventManager::Unregister<&FrameworkSystem::OnShowRewardedVideo>(*this);
  EventManager::Unregister<&FrameworkSystem::OnIsRewardedAdReady>(*this);
}

void FrameworkSystem::InitializeMonetization() {
  // Starts the interstitial wait at start-up; left at 0, the wait would count from the start of
  // the clock instead.
  lastTimeInterstitialShown = Now();
  engine::PublishingService::Current().InitializeAdvertising("", false, {});
}

// Looks the level system up on first use and again whenever the Ref has become empty, so
// Initialize does not depend on it. The result may be null and callers must check it.
LevelSystem* FrameworkSystem::Levels() {
  if (!_levelSystem) _levelSystem = Vorn::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

void FrameworkSystem::OnLevelLoaded(const LevelLoadedEvent& event) {
  // Without a level system the previous numbers stay, and likewise the previous name when the
  // event carries no level.
  if (LevelSystem* levels = Levels()) {
    currentLevelIndex = levels->CurrentLevelNumber();
    highestLevelNumber = levels->HighestLevelNumber();
  }
  if (const ILevel* level = event.LevelData()) levelName = level->ID();
}

void FrameworkSystem::OnGamePlaying(const GamePlayingEvent& /*event*/) {
  engine::PublishingService::Current().ReportLevelStarted(highestLevelNumber);
}

// Reports the number cached when the level was loaded, so progress the level system records
// between the load and the win does not change which level is named.
void FrameworkSystem::OnGameWon(const GameWonEvent& /*event*/) {
  engine::PublishingService::Current().ReportLevelCompleted(highestLevelNumber);
}

void FrameworkSystem::OnGameFailed(const GameFailedEvent& /*event*/) {
  engine::PublishingService::Current().ReportLevelFailed(highestLevelNumber);
}

void FrameworkSystem::OnLevelReward(const LevelRewardEvent& event) {
  engine::PublishingService::Current().ReportCurrencyEarned(
      VornConstants::GOLD_CURRENCY, event.Reward().gold, event.LevelNumber());
}

void FrameworkSystem::OnShowInterstitialAd(const ShowInterstitialAdEvent& /*event*/) {
  // With the default of 30 s and the last one at 10 s, a request at 35 s is dropped (25 < 30) and
  // one at 40 s passes. A dropped request is not queued; the next event has to ask again.
  if (Now() - lastTimeInterstitialShown < interstitialFrequency) return;
  if (highestLevelNumber < interstitialStartLevel) return;
  engine::PublishingService& publishing = engine::PublishingService::Current();
  if (!publishing.IsInterstitialReady()) return;
  const engine::Ref<FrameworkSystem> self(*this);
  publishing.ShowInterstitial([self] {
    if (FrameworkSystem* system = self.Get()) system->OnInsterstitialShown("interstitial");
  });
  // Stamped as soon as the request is made, so further requests are held back even before the
  // service reports; OnInsterstitialShown stamps again, and the wait then counts from the later
  // time.
  lastTimeInterstitialShown = Now();
}

void FrameworkSystem::OnShowRewardedVideo(const ShowRewardedVideoEvent& event) {
  if (isEditorRun) {
    // The first call fetches the function and the second pair of parentheses runs it.
    if (event.OnEditorCallback()) event.OnEditorCallback()();
    return;
  }
  engine::PublishingService& publishing = engine::PublishingService::Current();
  if (!publishing.IsRewardedVideoAvailable()) {
    ShowToast();
    if (event.OnFailedCallback()) event.OnFailedCallback()();
    return;
  }
  // Kept in members because the service hands back only an outcome, and stored before the call so
  // that they are in place whenever it arrives.
  rewardedCompletedCallback = event.OnCompletedCallback();
  rewardedSkippedCallback = event.OnSkipCallback();
  rewardedFailedCompletedCallback = event.OnFailedCallback();
  const engine::Ref<FrameworkSystem> self(*this);
  publishing.ShowRewardedVideo([self](engine::RewardedOutcome outcome) {
    if (FrameworkSystem* system = self.Get()) system->RewardedAdResultCallback(outcome);
  });
}

void FrameworkSystem::OnIsRewardedAdReady(const IsRewardedAdReadyEvent& event) {
  const bool ready = isEditorRun ? editorAdIsReady
                                 : engine::PublishingService::Current().IsRewardedVideoAvailable();
  // The query has a visible effect: a negative answer also shows the toast, before the asker hears
  // it.
  if (!ready) ShowToast();
  if (event.OnRewardedVideoReadyCallback()) event.OnRewardedVideoReadyCallback()(ready);
}

void FrameworkSystem::RewardedAdResultCallback(engine::RewardedOutcome result) {
  switch (result) {
    case engine::RewardedOutcome::Finished:
      if (rewardedCompletedCallback) rewardedCompletedCallback();
      // Only a finished video restarts the interstitial wait; a skipped or failed one leaves the
      // time as it was.
      lastTimeInterstitialShown = Now();
      break;
    case engine::RewardedOutcome::Skipped:
      if (rewardedSkippedCallback) rewardedSkippedCallback();
      break;
    case engine::RewardedOutcome::Failed:
      if (rewardedFailedCompletedCallback) rewardedFailedCompletedCallback();
      break;
  }
}

void FrameworkSystem::OnInsterstitialShown(const std::string& /*placement*/) {
  lastTimeInterstitialShown = Now();
}

void FrameworkSystem::ShowToast() {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  ToastMessageWindow* toast =
      windows != nullptr ? windows->ForceGet<ToastMessageWindow>() : nullptr;
  // No window system or no toast window means no message; callers carry on with their callbacks
  // regardless.
  if (toast == nullptr) return;
  toast->Appear();
  toast->ShowPanel(AD_NOT_READY);
}

}  // namespace vorn
