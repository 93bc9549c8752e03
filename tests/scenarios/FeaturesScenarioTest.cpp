#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/HeadlessPublishingService.h"
#include "engine/platform/ScopedService.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundSystem.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/flow/GameStateSystem.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

constexpr float DELTA = 1.0f / 60.0f;
using Kind = engine::PublishingCall::Kind;

// The whole game, started as the program starts it, over the headless publishing service.
class FeaturesScenarioTest : public EngineTest {
 protected:
  void SetUp() override {
    GameScenes::ResetRun();
    EngineTest::SetUp();
    GameScenes::Register();
  }
  void TearDown() override {
    GameScenes::ResetRun();
    SaveSystem::Reset();
    EngineTest::TearDown();
  }
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return engine::FrameLoop::RunUntil(done, maxFrames, DELTA);
  }
  static GameStateSystem& States() { return *Vorn::GetSystem<GameStateSystem>(); }

  test::TempDataFolder data;
  engine::HeadlessPublishingService publishing;
  engine::ScopedService<engine::PublishingService> usePublishing{publishing};
};

TEST_F(FeaturesScenarioTest, StartUpRaisesTheSplashPlaysTheThemeAndLevelsAreReported) {
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  const GameOpenLoading* splash = engine::SceneManager::FindObjectOfType<GameOpenLoading>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->CurrentPercentageLimit(), 80);
  EXPECT_EQ(publishing.CountOf(Kind::InitializeAdvertising), 1u);

  const engine::AudioSource* music = Vorn::GetSystem<MusicSystem>()->AudioSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->Loop());

  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 120));
  const auto* gold = engine::SceneManager::FindObjectOfType<CurrencyPanelHandler>();
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->ShownCurrency(), 0);

  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  const engine::AudioSource* sounds = Vorn::GetSystem<SoundSystem>()->AudioSource();
  const auto& played = sounds->OneShots();
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const engine::OneShotVoice& voice) {
    return voice.clip->Name() == "Fanfare";
  }));
  std::vector<engine::PublishingCall> reports;
  for (const engine::PublishingCall& call : publishing.Calls())
    if (call.kind == Kind::LevelStarted || call.kind == Kind::LevelCompleted)
      reports.push_back(call);
  EXPECT_EQ(reports,
            (std::vector<engine::PublishingCall>{engine::PublishingCall(Kind::LevelStarted, 1),
                                                 engine::PublishingCall(Kind::LevelCompleted, 1)}));
}

}  // namespace
}  // namespace vorn
