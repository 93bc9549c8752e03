/*
 * Runs the desktop game headless and checks how window events change what the engine sees. The
 * fixture opens a 540x960 game on a temporary data folder and in-memory settings, then steps it
 * past its first frames. A test queues an SDL event or resizes the window, calls Step so the loop
 * handles it, and then reads the screen, touch state, frame count or save file.
 */
#include "DesktopGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Touch.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace vorn::app {
namespace {

using test::ScopedEnv;

// The real window loop on SDL's offscreen driver, with window events pushed into SDL's queue as
// the window system would send them.
class DesktopGameTest : public EngineTest {
 protected:
  void SetUp() override {
    // Set before Open, so that the game finds its data folder already redirected to the temporary
    // one.
    engine::DataFolder::SetOverride(data.Path());
    std::string error;
    game =
        DesktopGame::Open({.window = {540, 960}, .safeArea = engine::Rect{0, 60, 540, 840}}, error);
    ASSERT_NE(game, nullptr) << error;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Step());
  }
  void TearDown() override {
    // The game is destroyed first, while the folder override and the settings service are still in
    // place.
    game.reset();
    engine::DataFolder::ClearOverride();
  }
  // SDL copies the event into its queue, so a caller may change and reuse its own struct
  // afterwards.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  test::TempDataFolder data;
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  // Refers to the store above, so it must be declared after it.
  engine::ScopedService<engine::SettingsStore> useSettings{*settings};
  std::unique_ptr<DesktopGame> game;
};

TEST_F(DesktopGameTest, AResizeReachesTheScreenTheSafeAreaAndTheCanvases) {
  EXPECT_EQ(engine::Screen::Width(), 540);
  EXPECT_EQ(engine::Screen::Height(), 960);
  SDL_SetWindowSize(game->Window().Native(), 300, 480);
  ASSERT_TRUE(game->Step());
  EXPECT_EQ(engine::Screen::Width(), 300);
  EXPECT_EQ(engine::Screen::Height(), 480);
  const engine::Rect area = engine::Screen::SafeArea();
  // The safe area scales with the window: 60 of 960 becomes 30 of 480, and 840 becomes 420.
  EXPECT_FLOAT_EQ(area.y, 30);
  EXPECT_FLOAT_EQ(area.width, 300);
  EXPECT_FLOAT_EQ(area.height, 420);
  int screenCanvases = 0;
  for (engine::Canvas* canvas : engine::SceneManager::FindObjectsOfType<engine::Canvas>()) {
    // Nested and world-space canvases are skipped, as their size is not expected to match the
    // window.
    if (!canvas->IsRootCanvas() || canvas->GetRenderMode() == engine::RenderMode::WorldSpace)
      continue;
    ++screenCanvases;
    const auto* rect = canvas->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 pixels = rect->SizeDelta() * canvas->ScaleFactor();
    EXPECT_NEAR(pixels.x, 300, 0.01f) << canvas->GetGameObject().Name();
    EXPECT_NEAR(pixels.y, 480, 0.01f) << canvas->GetGameObject().Name();
  }
  // Without this, the loop would pass even if it had found no canvas to check.
  EXPECT_GT(screenCanvases, 0);
}

TEST_F(DesktopGameTest, TheMouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.windowID = game->Window().Id();
  down.button.x = 100;
  down.button.y = 200;
  Push(down);
  ASSERT_TRUE(game->Step());
  const engine::Finger* finger = engine::Touch::FindFinger(0);
  ASSERT_NE(finger, nullptr);
  // Pixel centres with y flipped: 100 + 0.5 = 100.5 and 960 - 200 - 0.5 = 759.5.
  EXPECT_EQ(finger->ScreenPosition(), engine::Vec2(100.5f, 759.5f));
}

TEST_F(DesktopGameTest, QuittingSavesAndEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(game->Step());
  // The game is still open here, so the save came from handling the quit, not from teardown.
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "Save.dat"));
}

TEST_F(DesktopGameTest, MinimisedItSavesAndStopsRenderingUntilRestored) {
  SDL_Event hidden{};
  hidden.type = SDL_WINDOWEVENT;
  hidden.window.event = SDL_WINDOWEVENT_MINIMIZED;
  hidden.window.windowID = game->Window().Id();
  Push(hidden);
  const int frames = game->FramesRun();
  ASSERT_TRUE(game->Step());
  ASSERT_TRUE(game->Step());
  // Step keeps returning true while minimised, but the frame count stands still.
  EXPECT_EQ(game->FramesRun(), frames);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "Save.dat"));
  hidden.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(hidden);
  ASSERT_TRUE(game->Step());
  EXPECT_EQ(game->FramesRun(), frames + 1);
}

// The same game on a machine whose sound card does not open.
class DesktopGameWithoutSoundTest : public DesktopGameTest {
 protected:
  engine::LogCapture log;
  // Constructed after the base fixture's members, so it replaces the "dummy" driver before SetUp
  // opens the game.
  ScopedEnv noSound{"SDL_AUDIODRIVER", "no-such-driver"};
};

TEST_F(DesktopGameWithoutSoundTest, WarnsAndPlaysOnSilently) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No sound device"));
  EXPECT_TRUE(game->Step());
  // SetUp already stepped three times, so the count must go beyond 3.
  EXPECT_GT(game->FramesRun(), 3);
}

}  // namespace
}  // namespace vorn::app
