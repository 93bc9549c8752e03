/*
 * Checks where rect transforms end up in the world, from plain parent and child layout to canvases
 * that take their size from the screen or a camera. The tests set anchors, pivot, size delta and
 * anchored position, then compare two opposite world corners with numbers worked out by hand.
 * Several change a parent, the screen or a camera afterwards without touching the child, which
 * shows that layout is derived again from the stored anchors and offsets. Screen size and safe
 * area are global state, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Bottom-left and top-right corners in world x, y.
std::array<Vec2, 2> Span(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return {Vec2{corners[0]}, Vec2{corners[2]}};
}

// Two opposite corners describe the rect fully only while it is not rotated, which holds for the
// tests that use this helper.
void ExpectSpan(const RectTransform& rect, Vec2 min, Vec2 max) {
  const auto span = Span(rect);
  ExpectNear(span[0], min);
  ExpectNear(span[1], max);
}

}  // namespace

class RectTransformTest : public EngineTest {
 protected:
  // A 400 x 200 parent whose rect runs from (0, 0) to (400, 200) in the world.
  RectTransform& MakeParent() {
    // A pivot at the bottom-left corner puts that corner on the origin. With a centred pivot the
    // same size would run from (-200, -100) to (200, 100).
    RectTransform& parent = RectTransform::Create("parent");
    parent.SetPivot({0, 0});
    parent.SetSizeDelta({400, 200});
    return parent;
  }
};

TEST_F(RectTransformTest, ChildRectsFollowAnchorsPivotAndOffsets) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 min, max;  // expected world span
  };
  // The size is the anchor span plus the size delta, and the pivot sits at its own fraction of the
  // anchor span plus the anchored position. For "stretched down the left", the height is 200 - 100
  // = 100 and the pivot is at (15, 100). Half the height lies on either side of it, giving y from
  // 50 to 150, while x runs from 15 to 15 + 80 = 95.
  const Case cases[] = {
      {"centred point anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {150, 75},
       {250, 125}},
      {"bottom-left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {30, 40},
       {10, 20},
       {40, 60}},
      {"top-right corner, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {50, 50},
       {345, 145},
       {395, 195}},
      {"full stretch with a 20 pixel margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20},
       {380, 180}},
      {"stretched across the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 60},
       {0, 140},
       {400, 200}},
      {"stretched down the left, moved right",
       {0, 0},
       {0, 1},
       {0, 0.5f},
       {15, 0},
       {80, -100},
       {15, 50},
       {95, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parent per case keeps anchors and offsets of one case out of the next; the earlier
    // ones stay in the scene but are not read again.
    RectTransform& parent = MakeParent();
    RectTransform& child = RectTransform::Create("child", &parent.GetTransform());
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    ExpectSpan(child, c.min, c.max);
    // Reading the position back shows that layout leaves the stored offset as it was set.
    ExpectNear(child.AnchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenOnTheirAnchors) {
  RectTransform& parent = MakeParent();
  RectTransform& fill = RectTransform::Create("fill", &parent.GetTransform());
  fill.SetAnchors({0, 0}, {1, 1});
  // On a stretched rect a size delta of -20 takes 10 off each side, since the pivot is centred.
  fill.SetSizeDelta({-20, -20});
  RectTransform& badge = RectTransform::Create("badge", &fill.GetTransform());
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetSizeDelta({10, 10});
  badge.SetAnchoredPosition({-5, -5});
  // The depth is set through the transform, so the later check of z = 3 shows that a resize
  // recomputes x and y without dropping it.
  badge.GetTransform().SetLocalPosition(badge.GetTransform().LocalPosition() + Vec3{0, 0, 3});

  parent.SetSizeDelta({1000, 500});
  ExpectSpan(fill, {10, 10}, {990, 490});
  // The corner of "fill" is at (990, 490). The badge's centre lies 5 left and 5 below it, at (985,
  // 485), and its half size of 5 gives 980 to 990 and 480 to 490.
  ExpectSpan(badge, {980, 480}, {990, 490});
  ExpectNear(badge.AnchoredPosition3D(), {-5, -5, 3});

  // A pivot change keeps the anchored position, so the rect moves.
  parent.SetPivot({0.5f, 0.5f});
  ExpectSpan(parent, {-500, -250}, {500, 250});
  // The parent's rect shifts by (-500, -250), and the badge two levels down shifts by the same
  // amount.
  ExpectSpan(badge, {480, 230}, {490, 240});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& parent = MakeParent();
  parent.GetTransform().SetPosition({1000, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  RectTransform& child = RectTransform::Create("child", &parent.GetTransform());
  child.SetAnchors({0, 0}, {0, 0});
  child.GetTransform().SetPosition({1100, 60, 0});
  // The world offset from the parent is (100, 60); dividing by its scale of 2 gives (50, 30). The
  // anchor lies on the parent's pivot, so no further offset is added.
  ExpectNear(child.AnchoredPosition(), {50, 30});
  child.SetAnchoredPosition3D({10, 10, -4});
  // The way back multiplies by the scale: 1000 + 2 * 10 = 1020, 2 * 10 = 20 and 2 * -4 = -8.
  ExpectNear(child.GetTransform().Position(), {1020, 20, -8});
}

TEST_F(RectTransformTest, AnOverlayCanvasSpansTheScreenInPixels) {
  Screen::SetSize(1080, 1920);
  RectTransform& root = RectTransform::Create("canvas");
  Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
  // No size was set on the root: the canvas component makes its rect follow the screen.
  ExpectSpan(root, {0, 0}, {1080, 1920});

  RectTransform& corner = RectTransform::Create("corner", &root.GetTransform());
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  corner.SetSizeDelta({100, 100});
  Screen::SetSize(1920, 1080);
  // The corner hangs on the right edge, so after the resize it starts at 1920 - 100 = 1820 without
  // having been touched.
  ExpectSpan(corner, {1820, 0}, {1920, 100});

  // Units of a reference-resolution canvas: a 1080-wide design on a 540-wide screen.
  Screen::SetSize(540, 960);
  canvas.SetReferenceResolution({1080, 1920}, 0);
  // Width and height give the same factor here, 540 / 1080 and 960 / 1920.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  ExpectNear(root.GetRect().Size(), {1080, 1920});
  // The root's own rect is in design units, but world corners stay in pixels: 100 units become 50
  // pixels, from 490 to 540.
  ExpectSpan(corner, {490, 0}, {540, 50});
}

TEST_F(RectTransformTest, SafeAreaAnchorsFitThePanelToTheSafeArea) {
  Screen::SetSize(1080, 1920);
  RectTransform& root = RectTransform::Create("canvas");
  root.GetGameObject().AddComponent<Canvas>();
  RectTransform& panel = RectTransform::Create("safe area", &root.GetTransform());
  panel.SetSizeDelta({0, 0});
  RectTransform& header = RectTransform::Create("header", &panel.GetTransform());
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, 120});

  auto fit = [&] {
    const Rect safe = Screen::SafeArea();
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Anchors are fractions of the canvas, so the safe rect is divided by the screen size. With a
    // zero size delta the panel then matches it exactly: a lower edge at 60 of 1920 becomes
    // 0.03125 and lands on pixel 60 again.
    panel.SetAnchors(safe.Min() / screen, safe.Max() / screen);
  };
  struct Case {
    const char* name;
    int width, height;
    Rect safeArea;
    Vec2 min, max;  // expected panel span in pixels
  };
  // The safe area is given as x, y, width, height, but the expected span as two corners: y = 60
  // with height 1780 ends at 1840. In the last case x would run from -50 to 1950 and is cut to 0
  // and 1080.
  const Case cases[] = {
      {"full screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1080, 1920}},
      {"notch and gesture bar", 1080, 1920, {0, 60, 1080, 1780}, {0, 60}, {1080, 1840}},
      {"landscape, notch on the left", 1920, 1080, {90, 0, 1830, 1080}, {90, 0}, {1920, 1080}},
      {"safe area past the screen is cut", 1080, 1920, {-50, 0, 2000, 1900}, {0, 0}, {1080, 1900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeArea(c.safeArea);
    // Must follow both setters, because the anchors are computed once from the current screen size
    // and safe area.
    fit();
    ExpectSpan(panel, c.min, c.max);
    ExpectSpan(header, {c.min.x, c.max.y - 120}, c.max);
  }
  Screen::ClearSafeArea();
  // Relies on the last case leaving the screen at 1080 x 1920; without an override the safe area
  // is the whole screen.
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(RectTransformTest, ACameraCanvasFacesItsCameraAtThePlaneDistance) {
  Screen::SetSize(1080, 1920);
  struct Case {
    const char* name;
    bool orthographic;
    Vec3 position, euler;
    float planeDistance;
  };
  const Case cases[] = {
      {"perspective", false, {0, 0, 0}, {0, 0, 0}, 100},
      {"perspective, moved and turned", false, {5, 40, -30}, {50, 20, 0}, 10},
      {"orthographic", true, {0, 0, -50}, {0, 180, 0}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& cameraObject = GameObject::Create("ui camera");
    cameraObject.GetTransform().SetPosition(c.position);
    cameraObject.GetTransform().SetEulerAngles(c.euler);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographic(c.orthographic);
    RectTransform& root = RectTransform::Create("canvas");
    Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(c.planeDistance);

    RectTransform& icon = RectTransform::Create("icon", &root.GetTransform());
    icon.SetAnchors({0, 0}, {0, 0});
    icon.SetPivot({0, 0});
    icon.SetSizeDelta({200, 100});
    icon.SetAnchoredPosition({300, 700});
    const auto corners = icon.WorldCorners();
    // Anchored at the bottom-left, the icon's offset equals its pixel position, whatever the
    // camera's pose or projection. The z value is the distance in front of the camera, so it must
    // equal the plane distance at both corners. The tolerance is wider because the point goes
    // through the camera's projection.
    ExpectNear(camera.WorldToScreenPoint(corners[0]), {300, 700, c.planeDistance}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint(corners[2]), {500, 800, c.planeDistance}, 1e-2f);

    // The canvas follows its camera from the next refresh on.
    cameraObject.GetTransform().Translate({1, 2, 3});
    canvas.Refresh();
    ExpectNear(camera.WorldToScreenPoint(icon.WorldCorners()[0]), {300, 700, c.planeDistance},
               1e-2f);
    // Destroyed at once, as no frame runs in this loop, so the next case starts without this
    // camera and canvas.
    Object::DestroyImmediate(&cameraObject);
    Object::DestroyImmediate(&root.GetGameObject());
  }
}
