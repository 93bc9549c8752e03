/*
 * Tests a component that fits a panel to the part of the screen free of notches and rounded
 * corners by setting its anchors. Each test sets the simulated screen first, then creates a panel
 * whose switches are in place before it becomes active, and reads the anchors or the log. Later
 * changes of the screen are picked up by running one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/SafeArea.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

void Frame() { engine::FrameLoop::Step(1.0f / 60.0f); }

class SafeAreaTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
  }
  // A panel with a SafeArea, created with these switches.
  static engine::RectTransform& Panel(bool conformX = true, bool conformY = true,
                                      bool logging = false) {
    engine::RectTransform& rect = engine::RectTransform::Create("Panel");
    engine::GameObject& object = rect.GetGameObject();
    // Inactive while the switches are set, because the first fit comes with activation and would
    // otherwise use the default switches.
    object.SetActive(false);
    SafeArea& area = object.AddComponent<SafeArea>();
    area.ConformX = conformX;
    area.ConformY = conformY;
    area.Logging = logging;
    object.SetActive(true);
    return rect;
  }
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaOnTheAxesThePanelConformsTo) {
  struct Case {
    const char* name;
    engine::Rect safeArea;
    bool conformX, conformY;
    engine::Vec2 min, max;
  };
  // Anchors are fractions of the screen. For {0, 96, 1080, 1728}, the lower y is 96 / 1920 = 0.05
  // and the upper is (96 + 1728) / 1920 = 0.95. An axis the panel does not conform to keeps 0 to
  // 1.
  const std::vector<Case> cases{
      {"full screen", {0, 0, 1080, 1920}, true, true, {0, 0}, {1, 1}},
      {"notch and gesture bar", {0, 96, 1080, 1728}, true, true, {0, 0.05f}, {1, 0.95f}},
      {"notch, full height kept", {0, 96, 1080, 1728}, true, false, {0, 0}, {1, 1}},
      {"rounded sides", {54, 0, 972, 1920}, true, true, {0.05f, 0}, {0.95f, 1}},
      {"rounded sides, full width kept", {54, 96, 972, 1728}, false, true, {0, 0.05f}, {1, 0.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Panel: no frame runs in this test, so the anchors show the area known at
    // creation.
    engine::Screen::SetSafeArea(c.safeArea);
    const engine::RectTransform& panel = Panel(c.conformX, c.conformY);
    EXPECT_NEAR(panel.AnchorMin().x, c.min.x, 1e-5);
    EXPECT_NEAR(panel.AnchorMin().y, c.min.y, 1e-5);
    EXPECT_NEAR(panel.AnchorMax().x, c.max.x, 1e-5);
    EXPECT_NEAR(panel.AnchorMax().y, c.max.y, 1e-5);
  }
}

TEST_F(SafeAreaTest, ARotationOrANewSafeAreaRefitsInTheNextFrameAndLogsWhenAsked) {
  engine::Screen::SetSafeArea({0, 0, 1080, 1800});
  // Capturing starts before the panel exists, since the first fit logs during its creation.
  engine::LogCapture log;
  engine::RectTransform& panel = Panel(true, true, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "New safe area applied to Panel: x=0, y=0, w=1080, h=1800 on full "
                           "extents w=1080, h=1920"));
  // Drops the message of the first fit, so that the count after the next frame covers that frame
  // alone.
  log.Clear();
  Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 0u) << "nothing changed, nothing applied";

  engine::Screen::SetSize(1920, 1080);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  engine::Screen::SetSafeArea({120, 0, 1680, 1080});
  Frame();
  // Worked out against the new width: 120 / 1920 = 0.0625 and (120 + 1680) / 1920 = 0.9375. The
  // old width of 1080 would give other values.
  EXPECT_NEAR(panel.AnchorMin().x, 0.0625f, 1e-5);
  EXPECT_NEAR(panel.AnchorMax().x, 0.9375f, 1e-5);
  EXPECT_NEAR(panel.AnchorMax().y, 1, 1e-5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x=120, y=0, w=1680, h=1080"));
}

TEST_F(SafeAreaTest, AnObjectWithoutAUiRectIsReportedAndDestroyed) {
  engine::LogCapture log;
  engine::GameObject& object = engine::GameObject::Create("Plain");
  // The Ref tests false once the object is destroyed, whereas reading through `object` after the
  // frame would touch a dead object.
  const engine::Ref<engine::GameObject> ref(object);
  object.AddComponent<SafeArea>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Cannot apply safe area - no RectTransform found on Plain"));
  Frame();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace vorn
