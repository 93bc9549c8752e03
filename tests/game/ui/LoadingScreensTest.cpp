/*
 * Checks the two screens that cover loading: a splash whose percentage creeps in steps towards a
 * ceiling set by events, and a window whose fades depend on the LoadingType. The splash tests send
 * events through EventManager, then read the label and the bar after a counted number of frames.
 * The window test wraps the awaitable cover calls in a small routine that raises a flag, which
 * tells a call that finished at once from one that needed frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/SceneEvents.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/ILoadingApperable.h"
#include "game/ui/LoadingWindow.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 0.05f;  // four frames per creeping step

void Frames(int n) { engine::FrameLoop::RunFrames(n, DELTA); }

class LoadingScreensTest : public GameTest {
 protected:
  GameOpenLoading& MakeSplash() {
    engine::GameObject& root = engine::GameObject::Create("Splash");
    // Kept inactive until the bar and the label are assigned, so the splash does not start
    // creeping without them.
    root.SetActive(false);
    engine::Image& bar =
        engine::GameObject::Create("Bar", &root.GetTransform()).AddComponent<engine::Image>();
    engine::Text& label =
        engine::GameObject::Create("Label", &root.GetTransform()).AddComponent<engine::Text>();
    GameOpenLoading& splash = root.AddComponent<GameOpenLoading>();
    splash.slider = &bar;
    splash.percentageText = &label;
    root.SetActive(true);
    return splash;
  }
  // The label each 0.2 s step, `steps` times.
  static std::vector<std::string> Labels(const GameOpenLoading& splash, int steps) {
    std::vector<std::string> labels;
    const engine::Text* label = splash.percentageText.Get();
    for (int i = 0; i < steps; ++i) {
      // Read before the frames run, so the first entry is the label at the start and n entries
      // cover n - 1 steps of progress.
      labels.push_back(label->GetText());
      Frames(4);
    }
    return labels;
  }
};

TEST_F(LoadingScreensTest, TheSplashCreepsToItsCeilingAndGoesOnWhenItIsRaised) {
  GameOpenLoading& splash = MakeSplash();
  // The ceiling is 20 before an event raises it: four steps of 5 reach it, and the last two
  // entries show that the creeping waits there.
  EXPECT_EQ(Labels(splash, 7),
            (std::vector<std::string>{"0%", "5%", "10%", "15%", "20%", "20%", "20%"}));
  EventManager::Send(SetGameOpenLoadingPercentageEvent::Create(25));
  Frames(12);
  EXPECT_EQ(splash.CurrentPercentage(), 25);
  EventManager::Send(SetGameOpenLoadingPercentageEvent::Create(63));
  // From 25 the steps go 30, 35 and so on to 65, which takes 8 steps or 32 frames; the other 28
  // frames prove that it stops.
  Frames(60);
  EXPECT_EQ(splash.CurrentPercentage(), 65) << "it stops at the first step at or above";
  EXPECT_FLOAT_EQ(splash.slider->FillAmount(), 0.65f);
  EventManager::Send(SetGameOpenLoadingPercentageEvent::Create(120));
  // The 11 steps from 65 to 120 need 44 frames. The label follows the number past 100, while the
  // fill stays at 1.
  Frames(200);
  EXPECT_EQ(splash.percentageText->GetText(), "120%");
  EXPECT_FLOAT_EQ(splash.slider->FillAmount(), 1) << "the bar stays full";
}

TEST_F(LoadingScreensTest, TheFirstGameSceneJumpsTheSplashToFullAndRemovesIt) {
  GameOpenLoading& splash = MakeSplash();
  Frames(4);
  engine::Scene& scene = engine::SceneManager::ActiveScene();
  EventManager::Send(GameSceneLoadedEvent::Create(scene));
  // Checked before another frame runs, so the jump happens while the event is being sent.
  EXPECT_EQ(splash.percentageText->GetText(), "100%");
  // Seven frames make 0.35 s, just short of the removal, and two more make 0.45 s, just past it.
  // The splash is looked up again by type, because the reference is no longer usable once it is
  // gone.
  Frames(7);
  EXPECT_EQ(splash.CurrentPercentage(), 100) << "the creeping stopped";
  ASSERT_NE(engine::SceneManager::FindObjectOfType<GameOpenLoading>(), nullptr);
  Frames(2);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<GameOpenLoading>(), nullptr)
      << "gone 0.4 s later";
}

TEST_F(LoadingScreensTest, PercentagesRoundHalvesToEven) {
  GameOpenLoading& splash = MakeSplash();
  // 0.625 and 0.375 are exact in binary, so 62.5 and 37.5 are true halves: one rounds down to 62,
  // the other up to 38. The third value, 12.6, is an ordinary rounding to 13.
  for (const auto& [value, shown] : {std::pair{0.625f, 62}, {0.375f, 38}, {0.126f, 13}}) {
    splash.ChangeValue(value);
    EXPECT_EQ(splash.CurrentPercentage(), shown) << value;
  }
}

// An empty component, needed because StartRoutine takes an owner for the routine.
class Runner final : public engine::Component {};

LoadingWindow& MakeLoadingWindow() {
  engine::GameObject& root = engine::GameObject::Create("Loading");
  root.SetActive(false);
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  LoadingWindow& window = root.AddComponent<LoadingWindow>();
  root.SetActive(true);
  return window;
}

// `done` is a reference kept in the suspended routine, so the caller's flag must outlive it. It
// turns true after the awaited call ends, whether or not that call faded anything.
engine::Routine Cover(LoadingWindow* window, LoadingType type, bool appear, bool& done) {
  if (appear)
    co_await LoadingCover::Appear(window, type);
  else
    co_await LoadingCover::Disappear(window, type);
  done = true;
}

TEST_F(LoadingScreensTest, TheLoadingWindowFadesInOnlyForInTypesAndOutOnlyForOutTypes) {
  LoadingWindow& window = MakeLoadingWindow();
  engine::CanvasGroup& group = *window.GetCanvasGroup();
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  engine::Component& owner = engine::GameObject::Create("Runner").AddComponent<Runner>();

  // Neither type fades in, so the routine must finish inside StartRoutine, with no frame run, and
  // leave the window alone.
  for (const LoadingType type : {LoadingType::None, LoadingType::OutOnly}) {
    bool done = false;
    static_cast<void>(engine::StartRoutine(owner, Cover(&window, type, true, done)));
    EXPECT_TRUE(done);
    EXPECT_FALSE(window.IsAppearing());
  }
  bool done = false;
  static_cast<void>(engine::StartRoutine(owner, Cover(&window, LoadingType::InOnly, true, done)));
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  const double start = engine::Time::TimeSinceStart();
  // At most 100 frames, about 1.67 s, so a fade that does not end fails the checks below instead
  // of hanging the test.
  engine::FrameLoop::RunUntil([&] { return done; }, 100, 1.0f / 60);
  EXPECT_GE(engine::Time::TimeSinceStart() - start, LoadingWindow::FADE_SECONDS);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_FLOAT_EQ(group.Alpha(), 1);

  done = false;
  static_cast<void>(engine::StartRoutine(owner, Cover(&window, LoadingType::InOnly, false, done)));
  EXPECT_TRUE(done) << "InOnly leaves it shown";
  // Cleared before each start; a leftover true would end the RunUntil below before the fade had
  // run.
  done = false;
  static_cast<void>(engine::StartRoutine(owner, Cover(&window, LoadingType::OutOnly, false, done)));
  engine::FrameLoop::RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(group.BlocksRaycasts()) << "untouchable below while it fades";
  engine::FrameLoop::RunUntil([&] { return done; }, 100, 1.0f / 60);
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(group.BlocksRaycasts());
  // Hiding the window leaves its object active.
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());

  done = false;
  static_cast<void>(engine::StartRoutine(owner, Cover(nullptr, LoadingType::InAndOut, true, done)));
  EXPECT_TRUE(done) << "no window: the load goes on uncovered";
}

}  // namespace
}  // namespace vorn
