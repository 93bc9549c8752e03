/*
 * Sends pointer downs and ups at screen points and checks which components are told, in what order
 * and with which pointer id. Two squares fill the lower half of the screen, and PressLog
 * components placed on them write what they receive to one shared list, which is emptied before
 * each run that is compared. Buttons and toggles are then tapped the same way to see when they
 * react. The last test needs no scene and changes a listener list while it is being invoked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by the PressLog components rather than kept in each, so the order of calls across
// different objects can be compared too.
std::vector<std::string> pressLog;

class PressLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Add("click", d); }

 private:
  void Add(const char* what, const PointerEventData& d) {
    // Gives entries such as "left down 3": object name, what happened, pointer id.
    pressLog.push_back(GetGameObject().Name() + " " + what + " " + std::to_string(d.pointerId));
  }
};

}  // namespace

class UiPointerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pressLog.clear();
    // The squares take up y from 0 to 500, which leaves the upper half empty for presses that hit
    // nothing.
    Screen::SetSize(1000, 1000);
    RectTransform& canvas = RectTransform::Create("canvas");
    canvas.GetGameObject().AddComponent<Canvas>();
    left = &Square("left", canvas, {0, 0});
    right = &Square("right", canvas, {500, 0});
  }

  // A 500 x 500 image at `min`, measured from the screen's bottom-left.
  static RectTransform& Square(const char* name, RectTransform& parent, Vec2 min) {
    RectTransform& rect = RectTransform::Create(name, &parent.GetTransform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({500, 500});
    rect.SetAnchoredPosition(min);
    rect.GetGameObject().AddComponent<Image>();
    return rect;
  }

  RectTransform* left = nullptr;
  RectTransform* right = nullptr;
};

TEST_F(UiPointerTest, ClicksNeedTheUpOverTheElementThatWentDown) {
  left->GetGameObject().AddComponent<PressLog>();
  right->GetGameObject().AddComponent<PressLog>();
  struct Case {
    const char* name;
    Vec2 down, up;
    std::vector<std::string> expected;
  };
  // The up goes to the element that took the down, wherever the pointer is by then. Down at (100,
  // 100) and up at (700, 100) gives the left square its up but no click, and the right square
  // hears nothing.
  const Case cases[] = {
      {"down and up on it", {100, 100}, {200, 200}, {"left down 3", "left up 3", "left click 3"}},
      {"slid off before the up", {100, 100}, {700, 100}, {"left down 3", "left up 3"}},
      {"slid onto another element", {700, 100}, {100, 100}, {"right down 3", "right up 3"}},
      {"started on nothing", {100, 800}, {100, 100}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pressLog.clear();
    UiPointer::Down(3, c.down);
    UiPointer::Up(3, c.up);
    EXPECT_EQ(pressLog, c.expected);
  }
}

TEST_F(UiPointerTest, NotificationsGoToTheNearestHandlerUpTheHierarchy) {
  GameObject& window = left->GetGameObject();
  window.AddComponent<PressLog>();
  RectTransform& icon = RectTransform::Create("icon", &left->GetTransform());
  // The icon's image takes the hit at (250, 250) but has no handler, so the search goes on to its
  // parent, the left square.
  icon.GetGameObject().AddComponent<Image>();  // centred on the left square

  UiPointer::Down(0, {250, 250});
  UiPointer::Down(1, {700, 100});  // a second pointer on an element without handlers
  // Ends over the left square, yet logs nothing there and leaves pointer 0's press untouched,
  // because presses are kept per pointer.
  UiPointer::Up(1, {250, 250});
  UiPointer::Up(0, {250, 250});
  EXPECT_EQ(pressLog, (std::vector<std::string>{"left down 0", "left up 0", "left click 0"}));

  pressLog.clear();
  // If enabled, this nearer handler would take the calls and the log would name the icon instead
  // of the square.
  icon.GetGameObject().AddComponent<PressLog>().SetEnabled(false);
  UiPointer::Down(0, {250, 250});
  UiPointer::Up(0, {250, 250});
  EXPECT_EQ(pressLog, (std::vector<std::string>{"left down 0", "left up 0", "left click 0"}))
      << "a disabled handler is passed over";
  // The up before this one already ended pointer 0's press, so the count stays at three.
  UiPointer::Up(0, {250, 250});
  EXPECT_EQ(pressLog.size(), 3u) << "an up without a down is dropped";
}

TEST_F(UiPointerTest, ButtonsAndTogglesReactOnlyWhileInteractable) {
  Button& button = left->GetGameObject().AddComponent<Button>();
  Toggle& toggle = right->GetGameObject().AddComponent<Toggle>();
  int clicks = 0;
  std::vector<bool> values;
  button.OnClick().AddListener([&] { ++clicks; });
  toggle.OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
  auto tap = [](Vec2 at) {
    UiPointer::Down(0, at);
    UiPointer::Up(0, at);
  };

  tap({100, 100});
  tap({700, 100});
  tap({700, 100});
  EXPECT_EQ(clicks, 1);
  // The toggle starts switched on, so the first tap reports false and the second true.
  EXPECT_EQ(values, (std::vector<bool>{false, true}));

  button.SetInteractable(false);
  tap({100, 100});
  button.SetInteractable(true);
  auto& group = right->GetGameObject().AddComponent<CanvasGroup>();
  // The toggle's own flag stays on. The group above it is enough to block the tap.
  group.SetInteractable(false);
  tap({700, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(values.size(), 2u);

  group.SetInteractable(true);
  // Switches it off silently after the taps left it on, so the SetIsOn(false) that follows finds
  // nothing to change.
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(values.size(), 2u) << "no change, no notification";
  toggle.SetIsOn(true);
  EXPECT_EQ(values.back(), true);
}

TEST(ListenerListTest, ListenersRemovedWhileRunningAreNotCalled) {
  ListenerList<int> list;
  std::vector<std::string> calls;
  // Captured by reference, because the first listener is added before the second one's id exists
  // and reads it only when invoked.
  int second = 0;
  list.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    list.RemoveListener(second);
    list.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = list.AddListener([&](int) { calls.push_back("second"); });
  list.Invoke(1);
  // Neither the listener removed during the run nor the one added during it is called in that same
  // run.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  list.RemoveAllListeners();
  list.Invoke(2);
  EXPECT_EQ(calls.size(), 1u);
}
