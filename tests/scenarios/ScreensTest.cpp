/*
 * Drives the game through wins, failures, retries and restarts and checks what the player sees and
 * what is kept. A test reaches a state either by dragging cars out or by calling the state system
 * directly, waits for the matching window, presses its button and waits until the next level is
 * ready. Load events, saved stars, labels and draw order are compared along the way. Further tests
 * measure layouts in world, screen or viewport space. Windows and pools are looked up again after
 * a load, because the level's objects are replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/PoolControllers.h"
#include "game/gameplay/GridManager.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/PopUpSystem.h"
#include "scenarios/GameRunTest.h"

namespace vorn {
namespace {

using ScreensTest = GameRunTest;

// Plays frames from `press` until the level is ready and the loading window has faded out, and
// counts the frames in which the loading window showed and something was drawn over it.
int FramesDrawnOverTheLoadingWindow(const std::function<void()>& press) {
  press();
  int over = 0;
  int covered = 0;
  // At most 600 frames, ten seconds of game time, so a load that gets stuck ends the loop instead
  // of hanging the test.
  for (int frame = 0; frame < 600; ++frame) {
    engine::FrameLoop::Step(RUN_DELTA);
    const LoadingWindow* loading = Vorn::GetSystem<WindowSystem>()->Get<LoadingWindow>();
    // A window that exists but is inactive or fully transparent does not count as showing, so the
    // frames before the fade in and after the fade out are left out.
    const bool showing = loading != nullptr && loading->GetGameObject().ActiveInHierarchy() &&
                         loading->GetCanvasGroup()->Alpha() > 0;
    if (!showing) {
      // The loading window must have shown at least once before readiness may end the loop.
      // Otherwise a game that still reports ready right after the press would stop it before the
      // load began.
      if (covered > 0 && Vorn::GetSystem<GameStateSystem>()->IsGameReady()) break;
      continue;
    }
    ++covered;
    const std::vector<engine::UiCanvasDraw> draws = engine::UiDrawList::Collect();
    // The last entry of the list is drawn on top, so it has to belong to the loading window's
    // canvas. An empty list counts as a miss too.
    if (draws.empty() || draws.back().canvas != loading->GetCanvas()) ++over;
  }
  // Without this, a loading window that did not appear would give 0 and pass for a perfect result.
  EXPECT_GT(covered, 0) << "the loading window showed";
  return over;
}

TEST_F(ScreensTest, AWonLevelThroughTouchesShowsTheWonWindowAndOneNextPressLoadsTheNextLevel) {
  // Expecting 0, not the -1 of a missing key, shows that the counter has already been written to
  // the save.
  EXPECT_EQ(SavedStars(), 0);
  // Quick merges: combos 1, 2 and 3 fly 1 + 2 + 3 stars.
  for (const char* id : {"r1", "r2", "r3", "b1", "b2", "b3", "g1", "g2", "g3"}) {
    // Cars leave colour by colour, so r3, b3 and g3 each complete a group of three. The short
    // pause keeps the combo running from one merge to the next, which gives the 6 stars checked
    // below.
    DriveOut(id);
    Seconds(0.3f);
  }
  ASSERT_TRUE(RunUntil([] { return States().IsGameWon(); }, 600));
  EXPECT_EQ(LevelLabel(), "1 2");

  Seconds(0.9f);
  // Null means that the window has not even been created yet, which is stricter than it being
  // hidden.
  EXPECT_EQ(Windows().Get<GameWonWindow>(), nullptr) << "the won window waits 1 s";
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameWonWindow>(); }, 300));
  EXPECT_EQ(SavedStars(), 6) << "every star of the level has landed in the saved counter";

  // Two quick presses of NEXT, as a player's double tap: one load.
  LoadJournal journal;
  GameWonWindow& won = *Windows().Get<GameWonWindow>();
  Seconds(0.5f);  // the button has sprung up
  // The point is worked out once, while the button exists. The later taps reuse it and so need no
  // window that the load may have removed.
  const engine::Vec2 next = ScreenOfUi(Find(won.GetGameObject(), "NextButton"));
  Tap(next);
  Tap(next);
  bool coveredAtUnload = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looks at the gap between the two events, when the old level is gone and the new one is
        // not there yet. One frame with the loading window visible is enough; if both events fell
        // between two checks, the flag would stay false and the test would fail.
        if (journal.unloaded == 1 && journal.loaded == 0)
          coveredAtUnload = coveredAtUnload || Windows().IsVisible<LoadingWindow>();
        return States().IsGameReady();
      },
      300));
  // One more tap at the same place once level 2 is ready. The second that follows gives a wrongly
  // started load time to show up in the counts.
  Tap(next);
  Seconds(1);
  EXPECT_EQ(journal.unloaded, 1);
  EXPECT_EQ(journal.loaded, 1);
  EXPECT_TRUE(coveredAtUnload);
  EXPECT_EQ(Vorn::GetSystem<LevelSystem>()->HighestLevelNumber(), 2);

  // The first touch of level 2 starts play and the HUD shows it.
  DriveOut("a");
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  EXPECT_EQ(LevelLabel(), "2 3");
  // Loading and starting the next level must leave the 6 earned stars untouched.
  EXPECT_EQ(SavedStars(), 6);
}

TEST_F(ScreensTest, TheLevelLabelFollowsAWinAndARetryAndTheFailedWindowShowsWhyItFailed) {
  // Winning by a direct call skips the nine cars, as this test is about what follows the win. The
  // game is started first, so that the win ends a running level.
  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameWonWindow>(); }, 400));
  Windows().Get<GameWonWindow>()->_NextButton();
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 300));

  DriveOut("a");
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  EXPECT_EQ(LevelLabel(), "2 3");
  // Seven colours without a pair fill the bar.
  for (const char* id : {"b", "c", "d", "e", "f", "g"}) {
    Seconds(1);
    DriveOut(id);
  }
  ASSERT_TRUE(RunUntil([] { return States().IsGameFailed(); }, 600));
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameFailedWindow>(); }, 400));
  GameFailedWindow& failed = *Windows().Get<GameFailedWindow>();
  // Both pictures belong to the same window, so the one that does not apply has to be checked as
  // hidden too.
  EXPECT_TRUE(failed.outOfSpaceImage->ActiveSelf());
  EXPECT_FALSE(failed.outOfTimeImage->ActiveSelf());

  // Created after level 2 was loaded, so the one unload expected below can come from the retry
  // alone. The double tap checks that a second press does not start another.
  LoadJournal journal;
  Seconds(0.5f);
  const engine::Vec2 retry = ScreenOfUi(Find(failed.GetGameObject(), "RetryButton"));
  Tap(retry);
  Tap(retry);
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 300));
  EXPECT_EQ(journal.unloaded, 1);
  EXPECT_EQ(Vorn::GetSystem<LevelSystem>()->HighestLevelNumber(), 2) << "a retry keeps the level";
  DriveOut("a");
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  EXPECT_EQ(LevelLabel(), "2 3");
}

// A notch and a gesture bar: the HUD's bar and buttons stay inside the safe area.
TEST_F(ScreensTest, TheHudKeepsOutOfANotch) {
  // Screen y grows upwards here. For a screen of height H the area runs from 60 to H - 120, which
  // leaves 60 pixels for the gesture bar below and 120 for the notch above.
  const engine::Rect safe{0, 60, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()) - 180};
  engine::Screen::SetSafeArea(safe);
  States().StartGame();
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  const engine::GameObject& hud = Windows().Get<GamePlayWindow>()->GetGameObject();
  for (const char* name :
       {"TopBar", "SettingsButton", "RestartButton", "StarPanel", "ComboPanel"}) {
    SCOPED_TRACE(name);
    const engine::RectTransform& rect = *Find(hud, name).GetComponent<engine::RectTransform>();
    // All four corners are tested, as a centre inside the area would not show an edge sticking
    // out. Half a pixel is allowed for rounding.
    for (const engine::Vec3& corner : rect.WorldCorners()) {
      const engine::Vec3 screen = FindUiCamera()->WorldToScreenPoint(corner);
      EXPECT_LE(screen.y, safe.y + safe.height + 0.5f);
      EXPECT_GE(screen.y, safe.y - 0.5f);
    }
  }
  const engine::RectTransform& bar = *Find(hud, "TopBar").GetComponent<engine::RectTransform>();
  // Corner 1 is a top corner. The loop above keeps it from rising past the safe area, and this
  // keeps it from sinking 60 pixels or more below that edge, so the two together pin the bar.
  EXPECT_GT(FindUiCamera()->WorldToScreenPoint(bar.WorldCorners()[1]).y, safe.y + safe.height - 60)
      << "the bar sits right under the notch, not lower";
}

// NEXT, RETRY and the HUD's restart: while the loading window shows, it is drawn over every
// other window and the HUD.
TEST_F(ScreensTest, TheLoadingWindowCoversEverything) {
  // The three presses run in one game, each starting from where the last one ended: NEXT leads to
  // level 2, restart loads that again, and the failure is then staged on it.
  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameWonWindow>(); }, 400));
  EXPECT_EQ(FramesDrawnOverTheLoadingWindow([] { Windows().Get<GameWonWindow>()->_NextButton(); }),
            0)
      << "next";

  // Gives the new level half a second to settle before its first car is dragged.
  Seconds(0.5f);
  DriveOut("a");
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  EXPECT_EQ(FramesDrawnOverTheLoadingWindow(
                [] { engine::SceneManager::FindObjectOfType<RestartButton>()->RestartLevel(); }),
            0)
      << "restart";

  // The restart left the level ready but not running, so it has to be started before it can fail.
  States().StartGame();
  States().FailGame({"OUT OF SPACE!", GameEndType::Failed});
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameFailedWindow>(); }, 400));
  EXPECT_EQ(
      FramesDrawnOverTheLoadingWindow([] { Windows().Get<GameFailedWindow>()->_RetryButton(); }), 0)
      << "retry";
}

// The out-of-space picture shows the failed level's own bar: as many cars as it has slots, all
// inside the bar's frame.
class FailedPictureTest : public EngineTest {
 protected:
  // The fixture sits directly on EngineTest because every level file needs a boot of its own,
  // while GameRunTest would boot once on its fixed list.
  test::TempDataFolder data;
};

TEST_F(FailedPictureTest, TheOutOfSpacePictureHasTheLevelsSlotCount) {
  const std::filesystem::path levels =
      std::filesystem::path(VORN_TEST_SOURCE_DIR) / "../data/levels";
  for (const auto& [file, slots] : std::vector<std::pair<std::filesystem::path, int>>{
           {levels / "level-208.json", 3},
           {levels / "level-003.json", 5},
           {TEST_LEVELS / "seven-colours.json", 7}}) {
    SCOPED_TRACE(file.filename().string());
    // Each round begins with a fresh engine and a list of one file, so that file is the level that
    // gets played and measured.
    Restart();
    GameScenes::UseLevelFiles(std::vector<std::filesystem::path>{file});
    GameScenes::Register();
    engine::SceneManager::LoadScene(GameScenes::START_SCENE);
    // Readiness is enough here. No touches are injected, so the opening screen does not have to be
    // gone.
    ASSERT_TRUE(engine::FrameLoop::RunUntil(
        [] { return Vorn::GetSystem<GameStateSystem>()->IsGameReady(); }, 600, RUN_DELTA));
    Vorn::GetSystem<GameStateSystem>()->StartGame();
    Vorn::GetSystem<GameStateSystem>()->FailGame(
        {GameFailedWindow::OUT_OF_SPACE_TEXT, GameEndType::Failed});
    ASSERT_TRUE(engine::FrameLoop::RunUntil(
        [] { return Vorn::GetSystem<WindowSystem>()->IsVisible<GameFailedWindow>(); }, 400,
        RUN_DELTA));
    const engine::RectTransform& bar =
        *Vorn::GetSystem<WindowSystem>()->Get<GameFailedWindow>()->outOfSpaceBar;
    const engine::Rect frame = bar.GetRect();
    int shown = 0;
    for (const auto& car : bar.GetGameObject().Children()) {
      // Inactive children are spare pictures that the player does not see, so they count neither
      // as slots nor for the fit.
      if (!car->ActiveSelf()) continue;
      ++shown;
      const auto& rect = *car->GetComponent<engine::RectTransform>();
      const engine::Vec2 at = rect.AnchoredPosition();
      // Distance from the bar's centre plus half the car's width must stay within half the frame.
      // In a frame 600 wide, a car 80 wide may sit at x = 260 at most, since 260 + 40 = 300.
      EXPECT_LE(std::abs(at.x) + rect.SizeDelta().x / 2, frame.width / 2);
    }
    EXPECT_EQ(shown, slots);
  }
}

// Every text button of every window and pop-up keeps its caption clear of its edges.
TEST_F(ScreensTest, ButtonCaptionsKeepAMarginInsideTheirButtons) {
  std::vector<engine::GameObject*> roots;
  // Everything is built straight from its template, without playing the game into the state that
  // would open it. Templates that yield no window or pop-up are skipped.
  for (const engine::Template& source : Windows().windowPrefabs)
    if (IWindow* window = Windows().Create<IWindow>(&source))
      roots.push_back(&window->GetRectTransform()->GetGameObject());
  PopUpSystem& popUps = *Vorn::GetSystem<PopUpSystem>();
  for (const engine::Template& source : popUps.popupPrefabs)
    if (IPopUp* popUp = popUps.Create<IPopUp>(&source))
      roots.push_back(&popUp->GetRectTransform()->GetGameObject());
  // One frame passes between building and measuring, so the corners are not read from objects that
  // have yet to see an update.
  Frame();
  int captions = 0;
  for (engine::GameObject* root : roots) {
    std::vector<engine::Button*> buttons;
    root->GetComponentsInChildren(buttons, true);
    for (const engine::Button* button : buttons) {
      if (&button->GetGameObject() == root) continue;  // a pop-up's tap-outside-to-close
      std::vector<engine::Text*> texts;
      button->GetGameObject().GetComponentsInChildren(texts, true);
      const auto outer = button->GetComponent<engine::RectTransform>()->WorldCorners();
      // Corners run from bottom left to top left, top right and bottom right, so 1 minus 0 is the
      // height and 3 is on the right edge.
      const float height = outer[1].y - outer[0].y;
      for (const engine::Text* text : texts) {
        SCOPED_TRACE(root->Name() + " / " + button->GetGameObject().Name());
        ++captions;
        const auto inner = text->GetRectTransform()->WorldCorners();
        // Margins scale with the button's height, so one rule fits all sizes. A button 100 high
        // needs 30 free on the left and right and 10 above and below.
        EXPECT_GE(inner[0].x - outer[0].x, 0.3f * height);
        EXPECT_GE(outer[3].x - inner[3].x, 0.3f * height);
        EXPECT_GE(inner[0].y - outer[0].y, 0.1f * height);
        EXPECT_GE(outer[1].y - inner[1].y, 0.1f * height);
      }
    }
  }
  // Guards against a pass in which no caption was found and so nothing was compared.
  EXPECT_GE(captions, 4) << "the templates have text buttons";
}

// The game scene holds the win effect's pool: a copy it hands out is returned when NEXT removes
// the level, and the next level's scene brings its own pool.
TEST_F(ScreensTest, TheGameScenesPoolIsEmptiedWhenALevelIsRemoved) {
  // Looks the pool up on each call. Across the level change a stored pointer would still refer to
  // the old scene's pool.
  const auto pool = [] {
    return Vorn::GetSystem<GamePlayPoolSystem>()->GetPoolManager<WinFXPoolController>();
  };
  ASSERT_NE(pool(), nullptr) << "placed and registered";
  engine::ParticleEffect& effect = pool()->SetWinFx({0, 1, 0}, engine::Quat(1, 0, 0, 0));
  // The reference turns false once its object is destroyed, so it can be asked about the copy
  // after the load, when the plain reference above may no longer be used.
  const engine::Ref<engine::GameObject> copy(effect.GetGameObject());
  EXPECT_EQ(pool()->SpawnedObjects().size(), 1u);
  States().StartGame();
  States().WinGame({"Win", GameEndType::Won});
  ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GameWonWindow>(); }, 400));
  Windows().Get<GameWonWindow>()->_NextButton();
  ASSERT_TRUE(RunUntil([] { return States().IsGameReady(); }, 300));
  // Either outcome will do: the copy may have been destroyed, or it may live on switched off. What
  // must not happen is an effect still active in the new level.
  EXPECT_TRUE(!copy || !copy->ActiveInHierarchy()) << "returned to the pool library";
  ASSERT_NE(pool(), nullptr);
  EXPECT_TRUE(pool()->SpawnedObjects().empty());
}

// Turning a phone or resizing the window refits the board before the next frame is drawn: the
// whole grid and the bar stay on screen and the board fills the width or the height it may use.
TEST_F(ScreensTest, TheBoardIsRefittedOnEverySizeChange) {
  const Board* board = engine::SceneManager::FindObjectOfType<Board>();
  ASSERT_NE(board, nullptr);
  const GridManager& grid = *board->GetGridManager();
  // Cells times cell size gives the grid's extent in the board's own space, the second component
  // running along z.
  const engine::Vec2 size = engine::Vec2(grid.GridSize()) * grid.GridScaleSize();
  const engine::Transform& t = board->GetTransform();
  // Taken once in world space, so the test relies on a refit moving the camera and leaving the
  // board where it is. The slot bar is the fifth point because it lies outside the grid.
  const std::vector<engine::Vec3> corners{
      t.TransformPoint({0, 0, 0}), t.TransformPoint({size.x, 0, 0}),
      t.TransformPoint({0, 0, size.y}), t.TransformPoint({size.x, 0, size.y}),
      board->SlotBar()->GetTransform().Position()};
  engine::Camera& camera = *Vorn::GetSystem<CameraSystem>()->MainCamera();
  // Wide, tall and square sizes in turn, so a fit left over from the previous shape would show.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{
           {1280, 720}, {540, 960}, {1920, 1080}, {1080, 1920}, {800, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetSize(width, height);
    // A single frame: the refit has to take effect in the very frame that follows the size change.
    Frame();
    // Starts inverted, so the points themselves pull the bounds apart. Viewport coordinates run
    // from 0 to 1 across the screen.
    engine::Vec2 low{1, 1}, high{0, 0};
    for (const engine::Vec3& corner : corners) {
      const engine::Vec3 v = camera.WorldToViewportPoint(corner);
      // A point behind the camera could still project to coordinates between 0 and 1, so depth is
      // checked separately.
      EXPECT_GT(v.z, 0);
      low = glm::min(low, engine::Vec2(v));
      high = glm::max(high, engine::Vec2(v));
    }
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, 1);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.y, 0.8f) << "the top is left to the HUD";
    // One direction is enough, since the screen's shape decides which limit the board meets first.
    // Height has the lower bar because only 0.8 of it may be used.
    EXPECT_TRUE(high.x - low.x > 0.85f || high.y - low.y > 0.5f)
        << "the board fills its band: " << high.x - low.x << " x " << high.y - low.y;
  }
}

}  // namespace
}  // namespace vorn
