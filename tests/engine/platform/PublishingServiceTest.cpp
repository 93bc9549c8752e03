/*
 * Checks the headless publishing service, which records each call as it is made but delivers
 * completions later. A request only queues its callback, and a following Update() runs it, so the
 * tests look once before the update and once after. Availability and outcome are configured
 * beforehand, and the recorded calls are then compared by kind, number and order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/HeadlessPublishingService.h"

namespace {

using engine::HeadlessPublishingService;
using engine::PublishingCall;
using engine::RewardedOutcome;
using Kind = PublishingCall::Kind;

TEST(HeadlessPublishingService, InitialisationCompletesAtTheNextUpdate) {
  HeadlessPublishingService service;
  int completed = 0;
  service.InitializeAdvertising("", false, [&] { ++completed; });
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(service.IsInitialized());
  service.Update();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(service.IsInitialized());
  // A second update with nothing queued must not run the same callback again.
  service.Update();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(service.Calls(),
            (std::vector{PublishingCall(Kind::InitializeAdvertising, 0, "", false)}));
}

TEST(HeadlessPublishingService, RewardedVideoEndsWithTheConfiguredOutcome) {
  struct Case {
    bool available;
    RewardedOutcome configured;
    RewardedOutcome expected;
  };
  // The last case shows that availability outranks the configured outcome: a video that is
  // unavailable ends as Failed even though Finished was set.
  const Case cases[] = {
      {true, RewardedOutcome::Finished, RewardedOutcome::Finished},
      {true, RewardedOutcome::Skipped, RewardedOutcome::Skipped},
      {true, RewardedOutcome::Failed, RewardedOutcome::Failed},
      {false, RewardedOutcome::Finished, RewardedOutcome::Failed},
  };
  for (const Case& c : cases) {
    HeadlessPublishingService service;
    service.SetRewardedVideoAvailable(c.available);
    service.SetRewardedOutcome(c.configured);
    EXPECT_EQ(service.IsRewardedVideoAvailable(), c.available);
    // Starts empty, so a callback that has not run yet can be told apart from one that delivered
    // an outcome.
    std::optional<RewardedOutcome> outcome;
    service.ShowRewardedVideo([&](RewardedOutcome result) { outcome = result; });
    EXPECT_FALSE(outcome.has_value());
    service.Update();
    EXPECT_EQ(outcome, c.expected) << engine::RewardedOutcomeName(c.configured);
    EXPECT_EQ(service.CountOf(Kind::ShowRewardedVideo), 1u);
    // Asking for availability is itself recorded. The count is 1 from the explicit query above, so
    // showing a video must not add a query of its own.
    EXPECT_EQ(service.CountOf(Kind::IsRewardedVideoAvailable), 1u);
  }
}

TEST(HeadlessPublishingService, InterstitialShowsOnlyWhenReady) {
  HeadlessPublishingService service;
  int shown = 0;
  EXPECT_FALSE(service.IsInterstitialReady());
  // When nothing is ready the callback is dropped, not kept for later: it stays silent even once
  // an interstitial becomes ready. The attempt is still recorded, which is why the final count is
  // 2.
  service.ShowInterstitial([&] { ++shown; });
  service.Update();
  EXPECT_EQ(shown, 0);

  service.SetInterstitialReady(true);
  EXPECT_TRUE(service.IsInterstitialReady());
  service.ShowInterstitial([&] { ++shown; });
  EXPECT_EQ(shown, 0);
  service.Update();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(service.CountOf(Kind::ShowInterstitial), 2u);
}

TEST(HeadlessPublishingService, LevelReportsAreRecordedInOrderWithTheirNumbers) {
  HeadlessPublishingService service;
  service.ReportLevelStarted(1);
  service.ReportLevelCompleted(1);
  service.ReportLevelStarted(2);
  service.ReportLevelFailed(2);
  EXPECT_EQ(
      service.Calls(),
      (std::vector{PublishingCall(Kind::LevelStarted, 1), PublishingCall(Kind::LevelCompleted, 1),
                   PublishingCall(Kind::LevelStarted, 2), PublishingCall(Kind::LevelFailed, 2)}));
  service.ClearCalls();
  EXPECT_TRUE(service.Calls().empty());
}

TEST(HeadlessPublishingService, ACompletionThatAsksAgainIsAnsweredAtTheFollowingUpdate) {
  HeadlessPublishingService service;
  service.SetRewardedVideoAvailable(true);
  std::vector<RewardedOutcome> outcomes;
  // The callback queues another request while Update() is running. That one must wait for the next
  // update, otherwise a callback that always asks again would never let Update() return. The first
  // outcome is the default Finished, and the second is the Skipped set in between.
  service.ShowRewardedVideo([&](RewardedOutcome first) {
    outcomes.push_back(first);
    service.SetRewardedOutcome(RewardedOutcome::Skipped);
    service.ShowRewardedVideo([&](RewardedOutcome second) { outcomes.push_back(second); });
  });
  service.Update();
  EXPECT_EQ(outcomes, (std::vector{RewardedOutcome::Finished}));
  EXPECT_EQ(service.PendingCount(), 1u);
  service.Update();
  EXPECT_EQ(outcomes, (std::vector{RewardedOutcome::Finished, RewardedOutcome::Skipped}));
}

}  // namespace
