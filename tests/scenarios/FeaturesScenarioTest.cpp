/*
 * Runs the whole game from its start scene with a headless publishing service, an in-memory
 * settings store and a temporary data folder. Each test loads the scene and plays frames until the
 * game state reports ready, then acts through the systems or through injected touches. One test
 * ends the run and starts another over the same storage to see what was kept. The last follows the
 * onboarding of a first level from the hint to the drag that completes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/HeadlessPublishingService.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundSystem.h"
#include "game/audio/VibrationSystem.h"
#include "game/core/CameraSystem.h"
#include "game/core/VornConstants.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/economy/ScoreSystem.h"
#include "game/flow/GameStateSystem.h"
#include "game/gameplay/StarSystem.h"
#include "game/gameplay/TutorialShower.h"
#include "game/gameplay/Vehicle.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/InfoTutorial.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/tutorial/OnboardingSystem.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/GameWindows.h"
#include "game/ui/WindowSystem.h"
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
    EngineTest::SetUp();
    GameScenes::Register();
  }
  // Plays frames until the condition holds and returns whether it did within the limit. At 60
  // frames a second the default of 600 is 10 s of game time.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return engine::FrameLoop::RunUntil(done, maxFrames, DELTA);
  }
  static GameStateSystem& States() { return *Vorn::GetSystem<GameStateSystem>(); }

  // Members are destroyed in reverse order, so each scoped service is gone before the store or
  // publisher it refers to. Keep every service declared after its object.
  test::TempDataFolder data;
  // A store of its own: a backup left by another test in this process is no save of ours.
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  engine::ScopedService<engine::SettingsStore> useSettings{*settings};
  engine::HeadlessPublishingService publishing;
  engine::ScopedService<engine::PublishingService> usePublishing{publishing};
};

TEST_F(FeaturesScenarioTest, StartUpRaisesTheSplashPlaysTheThemeAndLevelsAreReported) {
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  // Looked up straight after the scene loads, before any frame has run, so the splash and its
  // first limit of 80 have to be set up during loading.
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

  // The game is started before it is won, as the reports below are compared in order: level 1
  // started, then level 1 completed.
  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  const engine::AudioSource* sounds = Vorn::GetSystem<SoundSystem>()->AudioSource();
  const auto& played = sounds->OneShots();
  // Searches all the one-shots, because other sounds may have been played besides the fanfare.
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const engine::OneShotVoice& voice) {
    return voice.clip->Name() == "Fanfare";
  }));
  // Keeps only the two level reports, so other calls to the service, such as the advertising
  // start-up, do not affect the comparison.
  std::vector<engine::PublishingCall> reports;
  for (const engine::PublishingCall& call : publishing.Calls())
    if (call.kind == Kind::LevelStarted || call.kind == Kind::LevelCompleted)
      reports.push_back(call);
  EXPECT_EQ(reports,
            (std::vector<engine::PublishingCall>{engine::PublishingCall(Kind::LevelStarted, 1),
                                                 engine::PublishingCall(Kind::LevelCompleted, 1)}));
}

TEST_F(FeaturesScenarioTest, SwitchesGoldAndScoresComeBackInTheNextRun) {
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 120));
  // Each Change call returns the status after the switch. Sound and music end up off and vibration
  // on, so the next run has to restore both kinds of value.
  EXPECT_FALSE(Vorn::GetSystem<SoundSystem>()->ChangeSoundStatus());
  EXPECT_FALSE(Vorn::GetSystem<MusicSystem>()->ChangeMusicStatus());
  EXPECT_TRUE(Vorn::GetSystem<VibrationSystem>()->ChangeVibrationStatus());
  Vorn::GetSystem<CurrencySystem>()->GetCurrency(VornConstants::GOLD_CURRENCY)->AddCurrency(1500);
  Vorn::GetSystem<ScoreSystem>()->Add(70);
  Vorn::GetSystem<StarSystem>()->AddStar(3);
  // Everything is written out before the run quits; the second run can only know what reached the
  // storage by then.
  Vorn::GetSystem<SaveSystem>()->SaveAllAndWrite();
  engine::FrameLoop::Quit();
  // The next run of the program, on the same data folder and settings.
  Restart();
  // After the restart the services are installed by hand. Passing the same settings object keeps
  // what the first run wrote there, since an in-memory store lives only as long as its object.
  engine::SettingsStore::Install(settings.get());
  engine::PublishingService::Install(&publishing);
  GameScenes::Register();

  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 120));
  EXPECT_FALSE(Vorn::GetSystem<SoundSystem>()->IsSoundEnabled());
  EXPECT_FALSE(Vorn::GetSystem<MusicSystem>()->IsMusicEnabled());
  EXPECT_FALSE(Vorn::GetSystem<MusicSystem>()->AudioSource()->IsPlaying()) << "music stays off";
  EXPECT_TRUE(Vorn::GetSystem<VibrationSystem>()->IsVibrationEnabled());
  EXPECT_EQ(
      Vorn::GetSystem<CurrencySystem>()->GetCurrency(VornConstants::GOLD_CURRENCY)->Currency(),
      1500);
  EXPECT_EQ(Vorn::GetSystem<ScoreSystem>()->GetSavedScores().BestScore, 70);
  EXPECT_EQ(Vorn::GetSystem<StarSystem>()->StarCount(), 3);
  const auto* gold = engine::SceneManager::FindObjectOfType<CurrencyPanelHandler>();
  ASSERT_NE(gold, nullptr);
  // The panel shortens thousands to two decimals: 1500 is shown as 1.50k.
  EXPECT_EQ(gold->Text(gold->ShownCurrency()), "1.50k");
}

// Projects a world point through the game camera and drops the depth, giving a position that can
// be compared with a touch.
engine::Vec2 ScreenOf(const engine::Vec3& world) {
  return engine::Vec2(Vorn::GetSystem<CameraSystem>()->MainCamera()->WorldToScreenPoint(world));
}

TEST_F(FeaturesScenarioTest, TheFirstLevelPointsAtItsOnboardingCarUntilThePlayerDrivesIt) {
  // The level list is replaced before the scene loads, so the game starts on the onboarding level.
  GameScenes::UseLevelFiles(std::vector<std::filesystem::path>{
      std::filesystem::path(VORN_TEST_SOURCE_DIR) / "scenarios/levels/onboarding-first.json"});
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 120));
  const OnboardingHand* hand = engine::SceneManager::FindObjectOfType<OnboardingHand>(true);
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->GetGameObject().ActiveInHierarchy()) << "the swipe hint shows";
  // Looked up afresh on each call, because the tutorial may not have been spawned yet and may be
  // gone again after it hides. Callers have to expect null.
  const auto info = [] { return engine::SceneManager::FindObjectOfType<InfoTutorial>(); };
  ASSERT_TRUE(RunUntil([&] { return info() != nullptr && info()->IsVisible(); }, 60));
  EXPECT_EQ(info()->text->GetText(), "Drag a car out of its spot");
  StaticMainCanvas* canvas = Vorn::GetSystem<WindowSystem>()->Get<StaticMainCanvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->SafeAreaRectTransform(), nullptr);
  EXPECT_EQ(info()->GetTransform().Parent(), &canvas->SafeAreaRectTransform()->GetTransform())
      << "hints are made inside the safe area";

  // The splash and the main menu go first; touches on them never reach the board.
  ASSERT_TRUE(RunUntil(
      [] { return engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr; }, 120));
  ASSERT_TRUE(
      RunUntil([] { return !Vorn::GetSystem<WindowSystem>()->IsVisible<MainMenuWindow>(); }, 30));
  TutorialShower* shower = engine::SceneManager::FindObjectOfType<TutorialShower>();
  ASSERT_NE(shower, nullptr);
  // The shower sits on the car it points at, so the onboarding car is found through it without
  // knowing the car's id.
  const Vehicle* car = shower->GetComponent<Vehicle>();
  ASSERT_NE(car, nullptr);
  const engine::Vec3 from = car->GetTransform().Position();
  // Aims half a unit beyond the distance at which a drag takes effect, so the swipe does not end
  // right on the threshold.
  const engine::Vec3 to =
      from + car->GetTransform().Forward() * (car->DragActivateDistance() + 0.5f);
  // Where the swipe starts, the hand's fingertip is on the car's middle, also once the screen
  // has turned and the board was refitted; and a drag from there drives the car.
  const auto fingertip = [&] {
    // The drawn fingertip, from the hand's picture in its rect.
    const engine::RectTransform& finger = *hand->handRectTransform;
    const std::array<engine::Vec3, 4> rect = finger.WorldCorners();
    const engine::Vec2 at = engine::sprites::HandFingertip(finger.GetRect().Size());
    // The fingertip is given as fractions of the rect, measured from corner 0 towards corner 3 and
    // corner 1. A value of (0.5, 1) would be half of the first edge and all of the second.
    const engine::Vec3 world = rect[0] + (rect[3] - rect[0]) * at.x + (rect[1] - rect[0]) * at.y;
    // The hand is projected by the UI camera and the car by the game camera. Both results are
    // screen positions, which is what makes them comparable.
    return engine::Vec2(FindUiCamera()->WorldToScreenPoint(world));
  };
  const auto expectOnTheCar = [&](engine::Vec2 tip) {
    const engine::Vec3 half = car->GetComponent<engine::BoxCollider>()->Size() / 2.0f;
    // The limits start inverted, far beyond any screen, so the first corner replaces both. All
    // eight corners of the collider are needed, since which of them is outermost on screen depends
    // on how the car is turned.
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const float x : {-half.x, half.x})
      for (const float y : {-half.y, half.y})
        for (const float z : {-half.z, half.z}) {
          const engine::Vec2 corner = ScreenOf(car->GetTransform().TransformPoint({x, y, z}));
          low = glm::min(low, corner);
          high = glm::max(high, corner);
        }
    const engine::Vec2 middle = (low + high) / 2.0f;
    // The allowance scales with the car's height on screen: a car 200 pixels high allows less than
    // 20 pixels.
    EXPECT_LT(glm::length(tip - middle), (high.y - low.y) / 10)
        << "fingertip " << tip.x << "," << tip.y << ", the car's middle " << middle.x << ","
        << middle.y;
  };
  // Starts the swipe at a known point, so that the fingertip can be measured while it should rest
  // on the car.
  const_cast<OnboardingHand*>(hand)->ShowSwipeHand(from, to);
  expectOnTheCar(fingertip());
  const engine::Vec2 portrait{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
  // Swapping width and height turns the screen. The two frames after it give the camera and the
  // hand time to settle into the new layout before they are measured.
  engine::Screen::SetSize(static_cast<int>(portrait.y), static_cast<int>(portrait.x));
  engine::FrameLoop::Step(DELTA);
  engine::FrameLoop::Step(DELTA);
  SCOPED_TRACE("turned to landscape");
  expectOnTheCar(fingertip());
  // Read again after the turn, because the earlier position belonged to the old screen size.
  const engine::Vec2 tip = fingertip();
  engine::Touch::InjectDown(0, tip);
  engine::FrameLoop::Step(DELTA);
  for (int step = 1; step <= 4; ++step) {
    const engine::Vec2 along = ScreenOf(from + (to - from) * (static_cast<float>(step) / 4));
    // The finger starts at the fingertip, not exactly at the projected start of the path, so each
    // move adds the path's progress to the fingertip. The four steps cover 1/4, 1/2, 3/4 and all
    // of the way, with a frame after each so that the game sees a continuous drag.
    engine::Touch::InjectMove(0, tip + along - ScreenOf(from));
    engine::FrameLoop::Step(DELTA);
  }
  engine::Touch::InjectUp(0);
  // The release is handled by the frames played here. Onboarding has to complete within 120
  // frames, and the hand must be hidden by then.
  ASSERT_TRUE(RunUntil([] { return Vorn::GetSystem<OnboardingSystem>()->IsCompleted(); }, 120));
  EXPECT_FALSE(hand->GetGameObject().ActiveInHierarchy());
  // Both outcomes count as hidden: the tutorial may no longer be found in the scene, or may still
  // be there but not visible.
  ASSERT_TRUE(RunUntil([&] { return info() == nullptr || !info()->IsVisible(); }, 60))
      << "the first touch hid the picture tutorial";
}

}  // namespace
}  // namespace vorn
