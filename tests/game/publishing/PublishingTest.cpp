/*
 * Runs the game's advertising, level reports, remote values and rating request against headless
 * services that record calls and return chosen outcomes. Start stores a player level, builds the
 * systems and announces a loaded level; the tests then send events and let frames pass, because
 * the services give their outcomes in a later frame. Expectations are read from the recorded
 * calls, from callbacks and from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/HeadlessPublishingService.h"
#include "engine/platform/HeadlessReviewService.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/PublishingEvents.h"
#include "game/core/events/RateUsEvents.h"
#include "game/flow/GameStates.h"
#include "game/flow/LevelSystem.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/publishing/RateUsHandler.h"
#include "game/publishing/RemoteConfigurationSystem.h"
#include "game/ui/ToastMessageWindow.h"
#include "game/ui/WindowSystem.h"
#include "support/GameTest.h"
#include "tests/game/core/FakeSaveSystem.h"

namespace {

using Kind = engine::PublishingCall::Kind;
using vorn::FrameworkSystem;

// A quarter of a second is exact in binary, so times added up from frames can be compared exactly:
// 30 s is 120 frames.
constexpr float FRAME = 0.25f;

// BuildToast is a plain function without access to the fixture, so it hands over the text through
// this variable. SetUp resets it, as the object from an earlier run no longer exists.
engine::Text* toastText = nullptr;

vorn::ToastMessageWindow& BuildToast(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  vorn::ToastMessageWindow& toast = root.AddComponent<vorn::ToastMessageWindow>();
  toastText = &engine::RectTransform::Create("Text", &root.GetTransform())
                   .GetGameObject()
                   .AddComponent<engine::Text>();
  toast.toastText = toastText;
  return toast;
}

// The publishing bridge over the headless service, at a chosen player level, with a toast
// window to show.
class PublishingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    toastText = nullptr;
    // The fake's data is static and outlives a test, so a level stored by an earlier one would
    // still be there.
    coretest::FakeSaveSystem::data.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
    // A service of this run's own, with nothing pending from a previous one, installed into this
    // run's context (it goes with the context).
    publishing = engine::HeadlessPublishingService();
    engine::PublishingService::Install(&publishing);
    // With an ad ready from the start, only the interval and the player level decide whether it is
    // shown.
    publishing.SetInterstitialReady(true);
    // Has to happen before Start, because the percentages are sent while the systems start up.
    vorn::EventManager::Register<&PublishingTest::OnPercentage>(*this);
  }

  void Start(int playerLevel) {
    // Stored before the level system is created, so that it starts with this level as its highest.
    coretest::FakeSaveSystem::data["Vorn.Level.HighestLevelNumber"] = playerLevel;
    engine::GameObject& windows = engine::GameObject::Create("WindowSystem");
    windows.SetActive(false);
    windows.AddComponent<vorn::WindowSystem>().windowPrefabs = {
        engine::Template::Of<vorn::ToastMessageWindow>("Toast", BuildToast)};
    windows.SetActive(true);
    levels = &engine::GameObject::Create("LevelSystem").AddComponent<vorn::LevelSystem>();
    framework = &engine::GameObject::Create("FrameworkSystem").AddComponent<FrameworkSystem>();
    // Reports use the level number taken at a load, so a load is announced before a test sends any
    // game state.
    vorn::EventManager::Send(vorn::LevelLoadedEvent::Create(nullptr));
  }

  void OnPercentage(const vorn::SetGameOpenLoadingPercentageEvent& e) {
    percentages.push_back(e.Percentage());
  }

  static void Seconds(float seconds) {
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
  }
  [[nodiscard]] std::size_t Interstitials() const {
    return publishing.CountOf(Kind::ShowInterstitial);
  }
  static void AskInterstitial() {
    vorn::EventManager::Send(vorn::ShowInterstitialAdEvent::Create());
  }

  engine::HeadlessPublishingService publishing;
  vorn::LevelSystem* levels = nullptr;
  FrameworkSystem* framework = nullptr;
  std::vector<int> percentages;
};

TEST_F(PublishingTest, StartUpInitialisesAdvertisingAndRaisesTheSplashCeiling) {
  Start(1);
  EXPECT_EQ(percentages, (std::vector<int>{25, 40, 60, 80}));
  ASSERT_FALSE(publishing.Calls().empty());
  // Initialising advertising is the first recorded call; the test of level reports relies on this
  // when it skips one entry.
  EXPECT_EQ(publishing.Calls()[0],
            engine::PublishingCall(Kind::InitializeAdvertising, 0, "", false));
}

TEST_F(PublishingTest, InterstitialsWaitTheIntervalAndTheStartLevel) {
  struct Case {
    int playerLevel;
    float seconds;
    bool shown;
  };
  // The interval is 30 s with the limit included: 29 is refused and 30 is enough. At level 1 even
  // 100 s does not help, while level 2 is already allowed.
  const std::vector<Case> cases{
      {2, 29, false}, {2, 30, true}, {1, 29, false}, {1, 100, false}, {5, 30.5f, true},
  };
  for (const Case& c : cases) {
    // Rebuilds everything, so the seconds of a case count from its own start and the interval does
    // not carry over.
    TearDown();
    SetUp();
    publishing.ClearCalls();
    Start(c.playerLevel);
    Seconds(c.seconds);
    AskInterstitial();
    EXPECT_EQ(Interstitials(), c.shown ? 1u : 0u) << c.playerLevel << " " << c.seconds;
  }
}

TEST_F(PublishingTest, AShownAdRestartsTheIntervalAndAWatchedVideoDoesToo) {
  Start(3);
  publishing.SetRewardedVideoAvailable(true);
  Seconds(30);
  AskInterstitial();
  ASSERT_EQ(Interstitials(), 1u);
  Seconds(0.25f);  // the service reports the interstitial shown at the next frame
  EXPECT_DOUBLE_EQ(framework->LastTimeInterstitialShown(), 30.25);
  // Now at 59.75 s, which is 29.5 s after the recorded 30.25, although more than 29.5 s have
  // passed since the ad was asked for.
  Seconds(29.5f);
  AskInterstitial();
  EXPECT_EQ(Interstitials(), 1u) << "29.5 s after it was shown";

  publishing.SetRewardedOutcome(engine::RewardedOutcome::Skipped);
  vorn::EventManager::Send(vorn::ShowRewardedVideoEvent::Create({}, {}, {}));
  // Brings the time to 60.75 s, 30.5 s after the first ad. The second ad is shown, so the skipped
  // video did not restart the interval.
  Seconds(1);  // skipped: the interval stays
  AskInterstitial();
  EXPECT_EQ(Interstitials(), 2u);

  publishing.SetRewardedOutcome(engine::RewardedOutcome::Finished);
  Seconds(30);
  vorn::EventManager::Send(vorn::ShowRewardedVideoEvent::Create({}, {}, {}));
  // The second ad is reported at 61 s, so at 91.25 s its own interval is over. Only the finished
  // video can be what holds the third one back.
  Seconds(0.5f);  // finished: the interval restarts
  AskInterstitial();
  EXPECT_EQ(Interstitials(), 2u);
}

TEST_F(PublishingTest, RewardedOutcomesCallTheirOwnCallback) {
  Start(2);
  publishing.SetRewardedVideoAvailable(true);
  struct Case {
    engine::RewardedOutcome outcome;
    const char* expected;
  };
  const std::vector<Case> cases{{engine::RewardedOutcome::Finished, "completed"},
                                {engine::RewardedOutcome::Skipped, "skipped"},
                                {engine::RewardedOutcome::Failed, "failed"}};
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    publishing.SetRewardedOutcome(c.outcome);
    // The callbacks go in as completed, failed, skipped, editor. They write to a vector of this
    // loop pass, so the outcome has to arrive before the pass ends. Comparing the whole vector
    // also shows that none of the others ran.
    vorn::EventManager::Send(vorn::ShowRewardedVideoEvent::Create(
        [&] { calls.emplace_back("completed"); }, [&] { calls.emplace_back("failed"); },
        [&] { calls.emplace_back("skipped"); }, [&] { calls.emplace_back("editor"); }));
    EXPECT_TRUE(calls.empty()) << "the outcome comes from the service later";
    Seconds(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(PublishingTest, NoVideoMeansAToastAndTheFailedCallback) {
  Start(2);
  std::vector<std::string> calls;
  vorn::EventManager::Send(vorn::ShowRewardedVideoEvent::Create(
      [&] { calls.emplace_back("completed"); }, [&] { calls.emplace_back("failed"); }, {}));
  // No frame has passed since the event, so the failure is reported during Send and does not wait
  // for the service.
  EXPECT_EQ(calls, std::vector<std::string>{"failed"});
  ASSERT_NE(toastText, nullptr);
  EXPECT_EQ(toastText->GetText(), "Ad is not ready!");
  EXPECT_EQ(publishing.CountOf(Kind::ShowRewardedVideo), 0u);

  // Both answers also arrive during Send. The second question comes after the video has become
  // available, so readiness is looked up anew each time.
  std::vector<bool> answers;
  vorn::EventManager::Send(
      vorn::IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); }));
  publishing.SetRewardedVideoAvailable(true);
  vorn::EventManager::Send(
      vorn::IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); }));
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(PublishingTest, AnEditorRunOnlyCallsTheEditorCallbackAndAnswersItsFlag) {
  Start(2);
  // Set after Start, so the flags have to be read when an event arrives and not once at start-up.
  framework->isEditorRun = true;
  framework->editorAdIsReady = false;
  std::vector<std::string> calls;
  vorn::EventManager::Send(vorn::ShowRewardedVideoEvent::Create(
      [&] { calls.emplace_back("completed"); }, [&] { calls.emplace_back("failed"); }, {},
      [&] { calls.emplace_back("editor"); }));
  vorn::EventManager::Send(vorn::IsRewardedAdReadyEvent::Create(
      [&](bool ready) { calls.emplace_back(ready ? "ready" : "not ready"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"editor", "not ready"}));
  // The service is not even asked whether a video is available; the answer comes from the flag
  // alone.
  EXPECT_EQ(publishing.CountOf(Kind::IsRewardedVideoAvailable), 0u);
}

TEST_F(PublishingTest, LevelsAreReportedWithTheNumberTheyHadAtTheirLoad) {
  Start(3);
  vorn::GamePlayingState playing;
  vorn::GameWonState won;
  vorn::GameFailedState failed;
  vorn::EventManager::Send(vorn::GamePlayingEvent::Create(playing));
  vorn::EventManager::Send(vorn::GamePlayingEvent::Create(playing));  // resumed after a pause
  vorn::EventManager::Send(vorn::GameWonEvent::Create(won));
  // The win raises the highest level from 3 to 4, yet the failure sent next is still reported as
  // level 3, the number held since the load.
  EXPECT_EQ(levels->HighestLevelNumber(), 4);
  vorn::EventManager::Send(vorn::GameFailedEvent::Create(failed));
  // Leaves out the first call, the one that initialises advertising. The resumed game stays in the
  // list as a second start.
  const std::vector<engine::PublishingCall> reports(publishing.Calls().begin() + 1,
                                                    publishing.Calls().end());
  using Call = engine::PublishingCall;
  EXPECT_EQ(reports,
            (std::vector<Call>{Call(Kind::LevelStarted, 3), Call(Kind::LevelStarted, 3),
                               Call(Kind::LevelCompleted, 3), Call(Kind::LevelFailed, 3)}));
  // Only a new load takes over the raised number, so the next failure is reported as level 4.
  vorn::EventManager::Send(vorn::LevelLoadedEvent::Create(nullptr));
  vorn::EventManager::Send(vorn::GameFailedEvent::Create(failed));
  EXPECT_EQ(publishing.Calls().back(), engine::PublishingCall(Kind::LevelFailed, 4));
}

struct Remote {
  int value = 0;
};
// Found through the namespace of Remote, so it has to stay beside it. A missing key and a value of
// the wrong type both throw here, and TryGetJson has to turn that into the fallback.
void from_json(const nlohmann::json& json, Remote& remote) {
  json.at("value").get_to(remote.value);
}

TEST(RemoteConfiguration, TryGetJsonFallsBackOnAnythingUnreadable) {
  // The fallback is -1 and a fresh Remote holds 0, so returning an empty object in place of the
  // fallback would be noticed.
  const std::vector<std::pair<std::string, int>> cases{
      {"", -1},
      {"{", -1},
      {R"({"other": 3})", -1},
      {R"({"value": "x"})", -1},
      {R"({"value": 7})", 7},
  };
  for (const auto& [json, expected] : cases)
    EXPECT_EQ(vorn::RemoteConfigurationSystem::TryGetJson(json, Remote{-1}).value, expected)
        << json;
}

class RateUsTest : public PublishingTest {
 protected:
  void SetUp() override {
    PublishingTest::SetUp();
    engine::ReviewService::Install(&review);
  }
  // A member of the fixture, so its counts run on when a test calls TearDown and SetUp again.
  engine::HeadlessReviewService review;
};

TEST_F(RateUsTest, OnlyThePlayerLevelAfterTheRateUsLevelAsksForTheDialog) {
  for (int level : {1, 2, 3, 4, 10}) {
    TearDown();
    SetUp();
    // The count carries over from the earlier levels of the loop, so only its growth belongs to
    // this one.
    const int before = review.RequestCount();
    Start(level);
    // Created before the event is sent, or nobody would be there to answer it.
    engine::GameObject::Create("RateUs").AddComponent<vorn::RateUsHandler>();
    vorn::EventManager::Send(vorn::RequestRateUsEvent::Create());
    Seconds(2);
    // Levels 2 and 4 stand on either side of the one that asks, so a test for at least 3 in the
    // handler would fail here.
    EXPECT_EQ(review.RequestCount() - before, level == 3 ? 1 : 0) << level;
  }
  EXPECT_EQ(review.DialogsShown(), 1);
}

TEST_F(RateUsTest, TryToShowAsksWhateverTheLevelAndLogsServiceErrors) {
  // At level 1 the event would not lead to a request, so a request made here shows that TryToShow
  // skips the level check.
  Start(1);
  vorn::RateUsHandler& handler =
      engine::GameObject::Create("RateUs").AddComponent<vorn::RateUsHandler>();
  engine::LogCapture log;
  // The dialog takes two steps, a request and then a launch. A failed request is logged and ends
  // the attempt, so the launch count stays at 0.
  review.SetRequestResult(engine::ReviewErrorCode::NetworkError);
  handler.TryToShow();
  Seconds(2);
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Error,
      "Error while getting review flow: " +
          std::string(engine::ReviewErrorCodeName(engine::ReviewErrorCode::NetworkError))));
  EXPECT_EQ(review.LaunchCount(), 0);
  // Now the request succeeds and the launch fails, which gives the other message and still no
  // dialog.
  review.SetRequestResult(engine::ReviewErrorCode::NoError);
  review.SetLaunchResult(engine::ReviewErrorCode::InternalError);
  handler.TryToShow();
  Seconds(2);
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Error,
      "Error while getting launch flow: " +
          std::string(engine::ReviewErrorCodeName(engine::ReviewErrorCode::InternalError))));
  EXPECT_EQ(review.DialogsShown(), 0);
}

}  // namespace
