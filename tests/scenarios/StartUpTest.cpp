/*
 * Runs the game from its start scene in fixed steps and checks what a player meets there: the
 * splash layout, the first load up to ready, the touch that starts play, and a win followed by the
 * next level. Two recorders register with the event bus, one keeping the order of events and the
 * other a snapshot of which systems were up. The tests advance frames until a condition holds or a
 * frame budget runs out, then compare the recorders and the live systems with what is expected. A
 * recorder must be built before the step it is to observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/content/SceneSystem.h"
#include "game/core/AppSystem.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/SceneEvents.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelControllers.h"
#include "game/flow/LevelSystem.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowSystem.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

// Seconds per step, so the frame budgets below read as game time: 60 frames are 1 s, 120 are 2 s.
constexpr float DELTA = 1.0f / 60.0f;

// What the bus said, in order.
struct Journal {
  std::vector<std::string> lines;
  void OnInitial(const GameInitialEvent&) { lines.emplace_back("initial"); }
  void OnReady(const GameReadyEvent&) { lines.emplace_back("ready"); }
  void OnPlaying(const GamePlayingEvent&) { lines.emplace_back("playing"); }
  void OnWon(const GameWonEvent&) { lines.emplace_back("won"); }
  void OnLoaded(const LevelLoadedEvent&) { lines.emplace_back("level loaded"); }
  void OnUnloaded(const LevelUnloadedEvent&) { lines.emplace_back("level unloaded"); }
  void OnGameScene(const GameSceneLoadedEvent&) { lines.emplace_back("game scene loaded"); }
  void OnFirstInput(const FirstInputEvent&) { lines.emplace_back("first input"); }
  // Registration happens on construction, so a journal starts empty and holds only what is sent
  // during its own life. A test picks the stretch it counts by where it declares one.
  Journal() {
    EventManager::Register<&Journal::OnInitial>(*this);
    EventManager::Register<&Journal::OnReady>(*this);
    EventManager::Register<&Journal::OnPlaying>(*this);
    EventManager::Register<&Journal::OnWon>(*this);
    EventManager::Register<&Journal::OnLoaded>(*this);
    EventManager::Register<&Journal::OnUnloaded>(*this);
    EventManager::Register<&Journal::OnGameScene>(*this);
    EventManager::Register<&Journal::OnFirstInput>(*this);
  }
  // Compares whole lines, so "level unloaded" never counts towards "level loaded".
  [[nodiscard]] int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// Which systems were initialised when the machine entered its initial state.
struct StartOrder {
  // False until the event arrives, so a false flag alone does not prove that the event came; the
  // journal's "initial" line does.
  bool app = false, save = false, level = false, scene = false;
  // Samples inside the dispatch, because a system that starts later could be up by the time the
  // test looks. All four objects must already exist then, even those not yet initialised, as each
  // lookup is dereferenced.
  void OnInitial(const GameInitialEvent&) {
    app = engine::SceneManager::FindObjectOfType<AppSystem>()->IsInitialized();
    save = engine::SceneManager::FindObjectOfType<SaveSystem>()->IsInitialized();
    level = engine::SceneManager::FindObjectOfType<LevelSystem>()->IsInitialized();
    scene = engine::SceneManager::FindObjectOfType<SceneSystem>()->IsInitialized();
  }
  StartOrder() { EventManager::Register<&StartOrder::OnInitial>(*this); }
};

class StartUpTest : public EngineTest {
 protected:
  // The base set-up comes first so that a runtime exists to register the scenes in.
  void SetUp() override {
    EngineTest::SetUp();
    GameScenes::Register();
  }
  static void Frame() { engine::FrameLoop::Step(DELTA); }
  // The default budget of 600 frames is 10 s of game time. A condition may also record what it
  // sees on the way, as the loading window watchers below do.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return engine::FrameLoop::RunUntil(done, maxFrames, DELTA);
  }
  static GameStateSystem& States() { return *Vorn::GetSystem<GameStateSystem>(); }
  static WindowSystem& Windows() { return *Vorn::GetSystem<WindowSystem>(); }
  // The frame between press and release puts them in separate steps; the second frame lets the
  // release be handled before the caller checks anything.
  static void Tap(engine::Vec2 at) {
    engine::Touch::InjectDown(0, at);
    Frame();
    engine::Touch::InjectUp(0);
    Frame();
  }

  // Keeps progress saved elsewhere out of the test; the level numbers expected below, 1 at first
  // and 2 after a win, depend on that.
  test::TempDataFolder data;
};

// The start-up splash fits the screen it starts on: its progress bar and percentage are on the
// screen of a small window as of a phone, drawn by the UI camera like every window.
TEST_F(StartUpTest, TheSplashFitsTheScreenItStartsOn) {
  // Both sizes have the same 9:16 shape, so only the scale differs between the passes.
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(width);
    Restart();
    // Restart repeats only the base set-up, so the new context needs its scenes registered again
    // before one can be loaded.
    GameScenes::Register();
    // Set before the scene loads, so the splash starts on this size.
    engine::Screen::SetSize(width, height);
    engine::SceneManager::LoadScene(GameScenes::START_SCENE);
    Frame();
    const auto* splash = engine::SceneManager::FindObjectOfType<GameOpenLoading>();
    ASSERT_NE(splash, nullptr);
    int items = 0;
    for (const engine::UiCanvasDraw& draw : engine::UiDrawList::Collect()) {
      if (draw.canvas != splash->GetGameObject().GetComponent<engine::Canvas>()) continue;
      ASSERT_EQ(draw.camera, FindUiCamera());
      for (const engine::UiDrawItem& item : draw.items) {
        SCOPED_TRACE(item.graphic->GetGameObject().Name());
        ++items;
        for (const engine::Vec3& corner : item.corners) {
          const engine::Vec3 at = draw.camera->WorldToScreenPoint(corner);
          // Half a pixel of slack for rounding: at a width of 540, x may lie from -0.5 to 540.5.
          EXPECT_GE(at.x, -0.5f);
          EXPECT_LE(at.x, static_cast<float>(width) + 0.5f);
          EXPECT_GE(at.y, -0.5f);
          EXPECT_LE(at.y, static_cast<float>(height) + 0.5f);
        }
      }
    }
    // Without this count, a splash that draws nothing would pass, since the corner checks would
    // never run.
    EXPECT_EQ(items, 3) << "background, bar and percentage";
  }
}

TEST_F(StartUpTest, TheFirstLevelLoadsUncoveredReachesReadyAndTheFirstTouchStartsPlay) {
  Journal journal;
  StartOrder order;
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  // No frame has run yet: the initial state is entered within LoadScene itself.
  EXPECT_TRUE(order.app && order.save) << "settings and the save system come first";
  EXPECT_FALSE(order.level || order.scene) << "the level and scene systems start later";
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initial"}));

  GameOpenLoading* splash = engine::SceneManager::FindObjectOfType<GameOpenLoading>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->CurrentPercentage(), 0);
  EventManager::Send(SetGameOpenLoadingPercentageEvent::Create(25));
  EXPECT_EQ(splash->CurrentPercentageLimit(), 25);

  // The loading window must never show during the first load of the run.
  bool loadingShown = false;
  // Looks at the window each time the condition is checked and latches the result, so a brief
  // appearance still fails the test after the window has gone. A null window counts as not shown.
  const auto readyWatchingCover = [&] {
    if (const LoadingWindow* cover = Windows().Get<LoadingWindow>())
      loadingShown = loadingShown || cover->IsAppearing() || cover->IsVisible();
    return States().IsGameReady();
  };
  ASSERT_TRUE(RunUntil(readyWatchingCover, 120));
  EXPECT_FALSE(loadingShown);
  // The state machine registered after the journal, so it hears of the level first and enters
  // the ready state inside that dispatch.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"initial", "level unloaded", "game scene loaded", "ready",
                                      "level loaded"}));
  LevelSystem& levels = *Vorn::GetSystem<LevelSystem>();
  EXPECT_EQ(levels.CurrentLevelNumber(), 1);
  EXPECT_EQ(levels.CurrentLevel()->ID(), "level-001") << "position 1 of the list";
  EXPECT_NE(engine::SceneManager::FindObjectOfType<LevelSpawnManager>()->InstantiatedLevelPrefab(),
            nullptr);
  EXPECT_EQ(splash->CurrentPercentage(), 100);

  // The splash goes 0.4 s after the game scene, the main menu with the initial state.
  ASSERT_TRUE(RunUntil(
      [] { return engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr; }, 60));
  ASSERT_TRUE(RunUntil([&] { return !Windows().IsVisible<MainMenuWindow>(); }, 10));

  Tap({540, 700});
  // The second tap shows that the start happens once: after two taps both counts and the number of
  // games started are still 1.
  Tap({540, 700});
  EXPECT_EQ(journal.Count("first input"), 1);
  EXPECT_EQ(journal.Count("playing"), 1);
  EXPECT_TRUE(States().IsGamePlaying());
  EXPECT_EQ(States().GamesStarted(), 1);
  ASSERT_TRUE(RunUntil([&] { return Windows().IsVisible<GamePlayWindow>(); }, 10));
}

TEST_F(StartUpTest, AWinShowsTheWonWindowAndNextLoadsTheFollowingLevelUnderTheLoadingWindow) {
  engine::SceneManager::LoadScene(GameScenes::START_SCENE);
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 120));
  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  LevelSystem& levels = *Vorn::GetSystem<LevelSystem>();
  // Checked with no frame in between, so the win must advance the level number within the call.
  EXPECT_EQ(levels.CurrentLevelNumber(), 2);
  EXPECT_EQ(levels.HighestLevelNumber(), 2);

  // 50 frames are about 0.83 s. The window must not even exist yet, which is stricter than being
  // hidden.
  engine::FrameLoop::RunFrames(50, DELTA);  // under a second of real time
  EXPECT_EQ(Windows().Get<GameWonWindow>(), nullptr);
  // Its own timeline: 2 s of celebration and banner, then the next button.
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameWonWindow>(); }, 200));

  // Declared only now, so the events of the first load are not in its counts.
  Journal journal;
  bool coveredAtUnload = false;
  const auto readyAgain = [&] {
    const LoadingWindow* cover = Windows().Get<LoadingWindow>();
    // True only between the unload and the next load. The flag latches, so one covered check in
    // that span is enough.
    if (journal.Count("level unloaded") == 1 && journal.Count("level loaded") == 0)
      coveredAtUnload = coveredAtUnload || (cover != nullptr && cover->IsVisible());
    return States().IsGameReady();
  };
  Windows().Get<GameWonWindow>()->_NextButton();
  ASSERT_TRUE(RunUntil(readyAgain, 180));
  EXPECT_TRUE(coveredAtUnload);
  EXPECT_EQ(levels.CurrentLevel()->ID(), "level-002");
  EXPECT_TRUE(Windows().IsVisible<LoadingWindow>()) << "it fades out after the level is announced";
  ASSERT_TRUE(RunUntil([] { return !Windows().IsVisible<LoadingWindow>(); }, 60));
  // The window must still be there after fading, since its canvas group is read here.
  EXPECT_FLOAT_EQ(Windows().Get<LoadingWindow>()->GetCanvasGroup()->Alpha(), 0);
}

}  // namespace
}  // namespace vorn
