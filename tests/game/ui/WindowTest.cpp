/*
 * Tests the shared window protocol with a window that logs its hooks, and the system that creates,
 * finds and shows windows by type. A call begins an appearance or disappearance, the window's own
 * routines stretch it over several frames, and IsVisible changes when it ends; so the tests
 * alternate calls with counted frames and then compare the hook list. The system tests depend on
 * registration: a created window can be found after a frame has run, and the newest live one of
 * its type is chosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Vorn.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/IWindowExtentions.h"
#include "game/ui/WindowSystem.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 1.0f / 60.0f;

void Frame() { engine::FrameLoop::Step(DELTA); }
void Frames(int n) { engine::FrameLoop::RunFrames(n, DELTA); }

// Records its hooks; its progress routines last `progressFrames` frames.
class TestWindow : public BaseWindow {
 public:
  std::vector<std::string> hooks;
  // Read when a progress routine runs, so a test has to set it before Appear or Disappear.
  int progressFrames = 1;

 protected:
  void Initialize() override { hooks.emplace_back("init"); }
  void OnPreAppear() override { hooks.emplace_back("pre appear"); }
  engine::Routine AppearProgress() override {
    hooks.emplace_back("appear progress");
    co_await engine::WaitFrames(progressFrames);
  }
  void OnAppearingComplete() override {
    hooks.emplace_back("appeared");
    // The one hook here that also calls the base class; the others only record.
    BaseWindow::OnAppearingComplete();
  }
  void OnPreDisappear() override { hooks.emplace_back("pre disappear"); }
  engine::Routine DisappearProgress() override {
    hooks.emplace_back("disappear progress");
    co_await engine::WaitFrames(progressFrames);
  }
  void OnDisappearingComplete() override { hooks.emplace_back("disappeared"); }
};

// Adds nothing to BaseWindow. It gives the template and type lookups a window that is not a
// TestWindow.
class OtherWindow final : public BaseWindow {};

template <class W = TestWindow>
engine::Template WindowTemplate(bool isActiveAtStart = true, bool camera = false) {
  // The lambda copies both flags, because it runs at Instantiate, after this function has
  // returned.
  return engine::Template::Of<W>("Window", [=](engine::GameObject& root) -> W& {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasGroup>();
    if (camera) root.AddComponent<engine::Canvas>();
    W& window = root.template AddComponent<W>();
    // Set while the template builds the window, so the value is in place before the window decides
    // whether to hide itself.
    window.isActiveAtStart = isActiveAtStart;
    if (camera) window.cameraRenderMode = engine::RenderMode::ScreenSpaceCamera;
    return window;
  });
}

// A window under `parent`, built from scratch.
TestWindow& Nested(engine::GameObject& parent, int progressFrames) {
  engine::GameObject& object = engine::GameObject::Create("Nested", &parent.GetTransform());
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::CanvasGroup>();
  TestWindow& window = object.AddComponent<TestWindow>();
  // Set while the object is inactive, so the window has its duration before a parent can start it.
  window.progressFrames = progressFrames;
  object.SetActive(true);
  return window;
}

using WindowTest = GameTest;

TEST_F(WindowTest, AnAppearanceRunsItsHooksInOrderAndIsVisibleOnlyAtTheEnd) {
  TestWindow& window = WindowTemplate().Instantiate<TestWindow>();
  engine::GameObject& blocker = engine::GameObject::Create("Blocker", &window.GetTransform());
  window.blockerObject = &blocker;
  // Turned off first, so that the check after Appear proves the appearance itself turns it on.
  window.GetCanvasGroup()->SetBlocksRaycasts(false);
  window.progressFrames = 3;
  window.Appear();
  EXPECT_TRUE(window.IsAppearing());
  EXPECT_TRUE(window.GetCanvasGroup()->BlocksRaycasts());
  window.Appear();  // during the appearance: nothing
  // Three frames of progress are not yet enough to be visible; two more cover the remaining steps.
  // The exact frame is left open, and only the order is fixed.
  Frames(3);
  EXPECT_FALSE(window.IsVisible());
  Frames(2);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_FALSE(window.IsAppearing());
  EXPECT_FALSE(blocker.ActiveSelf()) << "an appearance switches the blocker off";
  EXPECT_EQ(window.hooks,
            (std::vector<std::string>{"init", "pre appear", "appear progress", "appeared"}));

  window.hooks.clear();
  window.Appear();  // visible already: the whole appearance again
  Frames(5);
  EXPECT_EQ(window.hooks, (std::vector<std::string>{"pre appear", "appear progress", "appeared"}));

  window.hooks.clear();
  window.Disappear(std::nullopt, std::nullopt, true);
  // The repeated call changes nothing: the hook list below holds one set of entries. Touch is
  // blocked from the first call on, while the window still counts as visible.
  window.Disappear(std::nullopt, std::nullopt, true);
  EXPECT_TRUE(window.IsVisible()) << "visible until the disappearance ends";
  EXPECT_FALSE(window.GetCanvasGroup()->BlocksRaycasts());
  Frames(5);
  EXPECT_FALSE(window.IsVisible());
  // The object goes inactive because the last argument of Disappear was true.
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_EQ(window.hooks,
            (std::vector<std::string>{"pre disappear", "disappear progress", "disappeared"}));
}

TEST_F(WindowTest, AParentWaitsForItsNestedWindowsWhichStayActiveWhenHidden) {
  engine::GameObject& built = engine::GameObject::Create("Built");
  built.SetActive(false);
  built.AddComponent<engine::RectTransform>();
  built.AddComponent<engine::CanvasGroup>();
  TestWindow& outer = built.AddComponent<TestWindow>();
  // The nested window is added before the root is activated, and its 8 frames outlast the outer
  // window's single one, so any waiting seen below is for the nested window.
  TestWindow& inner = Nested(built, 8);
  built.SetActive(true);
  ASSERT_EQ(outer.Windows().size(), 1u);
  EXPECT_EQ(outer.Windows().front().Get(), &inner);

  outer.Appear();
  EXPECT_TRUE(inner.IsAppearing());
  Frames(5);
  EXPECT_FALSE(outer.IsVisible()) << "its own progress is done, the nested one is not";
  // Eleven frames in all, enough for the nested 8 and the steps around them.
  Frames(6);
  EXPECT_TRUE(inner.IsVisible());
  EXPECT_TRUE(outer.IsVisible());

  outer.Disappear(std::nullopt, std::nullopt, true);
  Frames(12);
  EXPECT_FALSE(outer.IsVisible());
  EXPECT_FALSE(inner.IsVisible());
  // The nested window is hidden but keeps its own active flag, so showing the parent again does
  // not have to switch it on. Only the outer object is deactivated.
  EXPECT_TRUE(inner.GetGameObject().ActiveSelf());
  EXPECT_FALSE(built.ActiveSelf());
}

TEST_F(WindowTest, AWindowNotActiveAtStartHidesAndDeactivatesWithoutAppearing) {
  TestWindow& window = WindowTemplate(false).Instantiate<TestWindow>();
  Frames(3);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_FALSE(window.IsVisible());
  // The start-up hiding takes the normal disappearance path, hooks included, although the window
  // was not shown before.
  EXPECT_EQ(window.hooks, (std::vector<std::string>{"init", "pre disappear", "disappear progress",
                                                    "disappeared"}));
}

TEST_F(WindowTest, AnAppearanceAskedForDuringADeactivatingDisappearanceCompletes) {
  TestWindow& window = WindowTemplate(false).Instantiate<TestWindow>();
  // No frame has run, so this request meets the hiding that the start-up begins. It must win: the
  // pending deactivation may not switch the object off afterwards.
  window.Appear();
  Frames(6);
  EXPECT_TRUE(window.GetGameObject().ActiveSelf());
  EXPECT_TRUE(window.IsVisible());
  // Deactivated from outside half-way: it can still be shown again afterwards.
  window.Disappear(std::nullopt, std::nullopt, false);
  // Cuts the disappearance short before its routine can finish. Appear must then both reactivate
  // the object and get past the half-done state.
  window.GetGameObject().SetActive(false);
  window.Appear();
  Frames(4);
  EXPECT_TRUE(window.IsVisible());
}

TEST_F(WindowTest, TheWindowSystemCreatesFromTemplatesAndFindsTheNewestWindow) {
  engine::GameObject& cameraObject = engine::GameObject::Create("UI Camera");
  cameraObject.SetTag("UICamera");
  engine::Camera& uiCamera = cameraObject.AddComponent<engine::Camera>();
  WindowSystem& windows = *Vorn::GetSystem<WindowSystem>();
  {
    // In its own block, so the capture ends before windows are created.
    engine::LogCapture log;
    EXPECT_EQ(windows.ForceGet<TestWindow>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Window prefab can not be found on popupPrefabs List. Please add "
                             "prefab to list on WindowService!"));
  }
  // The order matters: ForceGet has to skip the first template, which is another type, and take
  // the second, whose canvas tells it apart from the third.
  windows.windowPrefabs.push_back(WindowTemplate<OtherWindow>());
  windows.windowPrefabs.push_back(WindowTemplate<TestWindow>(true, true));
  windows.windowPrefabs.push_back(WindowTemplate<TestWindow>());

  TestWindow* first = windows.ForceGet<TestWindow>();
  // Get finds registered windows, and registration waits for the first frame, so two calls in a
  // row build two windows. After the frame, ForceGet returns the live one.
  TestWindow* second = windows.ForceGet<TestWindow>();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second) << "not registered before its first frame";
  EXPECT_NE(first->GetCanvas(), nullptr) << "the first template that is a T";
  EXPECT_EQ(first->GetCanvas()->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(first->GetCanvas()->WorldCamera(), &uiCamera);
  EXPECT_FLOAT_EQ(first->GetCanvas()->PlaneDistance(), WindowSystem::PLANE_DISTANCE);
  EXPECT_EQ(windows.Get<TestWindow>(), nullptr);
  Frame();
  EXPECT_EQ(windows.Get<TestWindow>(), second);
  EXPECT_EQ(windows.ForceGet<TestWindow>(), second);

  EXPECT_FALSE(windows.IsVisible<OtherWindow>());
  windows.Show<OtherWindow>();  // no live one: nothing is created
  EXPECT_EQ(windows.Get<OtherWindow>(), nullptr);
  windows.Show<TestWindow>();
  Frames(3);
  EXPECT_TRUE(windows.IsVisible<TestWindow>());
  // Showing by type reaches the newest window alone; the older one of the same type stays hidden.
  EXPECT_FALSE(first->IsVisible());
  windows.Hide<TestWindow>();
  Frames(3);
  EXPECT_FALSE(windows.IsVisible<TestWindow>());
  EXPECT_TRUE(second->GetGameObject().ActiveSelf()) << "Hide leaves the object active";

  // A null window is accepted and ignored. With a pointer, Show reaches the older window that the
  // lookup by type passes over.
  IWindowExtentions::Show(nullptr);
  IWindowExtentions::Show(first);
  Frames(3);
  EXPECT_TRUE(first->IsVisible());

  engine::Object::DestroyImmediate(&second->GetGameObject());
  // With the newest window gone, the lookup falls back to the older one, and the destroyed window
  // leaves the list at once, with no frame in between.
  EXPECT_EQ(windows.Get<TestWindow>(), first);
  EXPECT_EQ(windows.Windows().size(), 1u);
}

TEST_F(WindowTest, TheWindowSystemStartsWithTheActiveWindowsOfTheLoadedScenes) {
  TestWindow& live = WindowTemplate().Instantiate<TestWindow>();
  TestWindow& hidden = WindowTemplate().Instantiate<TestWindow>();
  // Deactivated before the test fetches the system, whose initial list then leaves it out. No
  // frame runs, so the live window is in the list without the usual wait.
  hidden.GetGameObject().SetActive(false);
  WindowSystem& windows = *Vorn::GetSystem<WindowSystem>();
  EXPECT_EQ(windows.Windows(), (std::vector<IWindow*>{&live}));
}

}  // namespace
}  // namespace vorn
