/*
 * Checks which UI element a screen point hits, and how canvas groups pass their settings down to
 * the elements below them. SetUp builds one small tree for each test: a canvas holding a window
 * that fills the 1000 x 2000 screen, and in it a background and a button with a label as its
 * child. The tests then change one part of that tree, or add a second canvas, and compare the name
 * of the object hit with the expected one. Sibling order matters throughout, because a later
 * sibling and a child are drawn over what came before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

RectTransform& MakeCanvas(const char* name) {
  RectTransform& root = RectTransform::Create(name);
  root.GetGameObject().AddComponent<Canvas>();
  return root;
}

// An image at a pixel rect, measured from the bottom-left of a parent that covers the screen.
Image& MakeImage(const char* name, RectTransform& parent, Rect pixels) {
  RectTransform& rect = RectTransform::Create(name, &parent.GetTransform());
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta(pixels.Size());
  rect.SetAnchoredPosition(pixels.Min());
  return rect.GetGameObject().AddComponent<Image>();
}

// A miss converts to false and is reported as "nothing", so hits and misses can be compared as
// plain strings and no test reads the object of an empty hit.
std::string HitName(Vec2 point) {
  const UiHit hit = UiHitTest::Raycast(point);
  return hit ? hit.Object()->Name() : "nothing";
}

}  // namespace

class UiHitTestTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1000, 2000);
    canvas = &MakeCanvas("canvas");
    RectTransform& frame = RectTransform::Create("window", &canvas->GetTransform());
    frame.SetAnchors({0, 0}, {1, 1});
    frame.SetSizeDelta({0, 0});
    window = &frame;
    // Made before the button, which leaves it the earlier sibling and so underneath. Swapping the
    // two would hide the button behind it.
    background = &MakeImage("background", frame, {0, 0, 1000, 2000});
    button = &MakeImage("button", frame, {400, 900, 200, 200});
    // The label keeps its default rect. The tests rely on it covering the button's centre at (500,
    // 1000) while leaving part of the button free around it.
    label = &RectTransform::Create("label", &button->GetTransform())
                 .GetGameObject()
                 .AddComponent<Text>();
  }

  RectTransform* canvas = nullptr;
  RectTransform* window = nullptr;
  Image* background = nullptr;
  Image* button = nullptr;
  Text* label = nullptr;
};

TEST_F(UiHitTestTest, TheTopmostRaycastTargetUnderThePointIsHit) {
  struct Case {
    const char* name;
    std::function<void(UiHitTestTest&)> change;
    const char* atButton;  // hit at the button's centre
    const char* atCorner;  // hit at a point on the background only
  };
  const Case cases[] = {
      {"as built: the label is the child drawn last", [](UiHitTestTest&) {}, "label", "background"},
      {"label not a raycast target", [](UiHitTestTest& t) { t.label->SetRaycastTarget(false); },
       "button", "background"},
      {"button and label not raycast targets",
       [](UiHitTestTest& t) {
         t.label->SetRaycastTarget(false);
         t.button->SetRaycastTarget(false);
       },
       "background", "background"},
      {"button object inactive",
       [](UiHitTestTest& t) { t.button->GetGameObject().SetActive(false); }, "background",
       "background"},
      {"button image disabled, label still there",
       [](UiHitTestTest& t) { t.button->SetEnabled(false); }, "label", "background"},
      {"button group lets raycasts through",
       [](UiHitTestTest& t) {
         // The group sits on the button but covers the label too, so both drop out and the
         // background answers.
         t.button->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
       },
       "background", "background"},
      {"window group lets raycasts through",
       [](UiHitTestTest& t) {
         t.window->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
       },
       "nothing", "nothing"},
      {"a disabled group does not count",
       [](UiHitTestTest& t) {
         auto& group = t.window->GetGameObject().AddComponent<CanvasGroup>();
         // The same setting as in the case before, which gave "nothing". Only the disabling on the
         // next line brings the hits back.
         group.SetBlocksRaycasts(false);
         group.SetEnabled(false);
       },
       "label", "background"},
      {"button group ignores the window group",
       [](UiHitTestTest& t) {
         t.window->GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         // The button's group starts afresh with its own blocking on, so the window's setting
         // still removes the background but no longer reaches the button or its label.
         t.button->GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
       },
       "label", "nothing"},
      {"an invisible, non-interactable group still blocks",
       [](UiHitTestTest& t) {
         auto& group = t.window->GetGameObject().AddComponent<CanvasGroup>();
         // Alpha and interactable have no say in hit testing. Only the raycast flag, left on here,
         // decides whether the group's elements can be hit.
         group.SetAlpha(0);
         group.SetInteractable(false);
       },
       "label", "background"},
      {"button moved below the background in sibling order",
       [](UiHitTestTest& t) { t.button->GetTransform().SetAsFirstSibling(); }, "background",
       "background"},
      {"canvas disabled",
       [](UiHitTestTest& t) {
         t.canvas->GetGameObject().GetComponent<Canvas>()->SetEnabled(false);
       },
       "nothing", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an untouched tree, so the fixture is taken down and rebuilt by hand. The
    // pairs stay balanced with the framework's own SetUp before the loop and TearDown after it.
    TearDown();
    SetUp();
    // Runs after SetUp because the change reads the fixture's pointers, which the rebuild has just
    // replaced.
    c.change(*this);
    EXPECT_EQ(HitName({500, 1000}), c.atButton);
    EXPECT_EQ(HitName({50, 50}), c.atCorner);
  }
  EXPECT_EQ(HitName({-1, 50}), "nothing") << "off the screen";
}

TEST_F(UiHitTestTest, CanvasOrderDecidesBetweenCanvases) {
  RectTransform& popup = MakeCanvas("popup canvas");
  // Covers the whole screen, so position cannot decide the result and only the sorting order can.
  MakeImage("popup", popup, {0, 0, 1000, 2000});
  Canvas& popupCanvas = *popup.GetGameObject().GetComponent<Canvas>();

  popupCanvas.SetSortingOrder(1);
  EXPECT_EQ(HitName({500, 1000}), "popup");
  popupCanvas.SetSortingOrder(-1);
  EXPECT_EQ(HitName({500, 1000}), "label");
  const std::vector<UiHit> all = UiHitTest::RaycastAll({500, 1000});
  // The list runs from topmost to lowest: label, button, background, popup. Asserting the size
  // first ends the test before an index could run past the end.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1].Object()->Name(), "button");
  EXPECT_EQ(all[3].Object()->Name(), "popup");
}

TEST_F(UiHitTestTest, CameraCanvasesAreHitThroughTheirCameraAndSitBelowOverlays) {
  GameObject& cameraObject = GameObject::Create("ui camera");
  // A shifted and turned camera, so the point finds the icon only if it is really taken through
  // the camera's position and rotation.
  cameraObject.GetTransform().SetPosition({10, 50, -20});
  cameraObject.GetTransform().SetEulerAngles({30, -40, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetPixelRect({0, 0, 1000, 1000});  // the lower half of the screen only

  RectTransform& hud = MakeCanvas("hud canvas");
  Canvas& hudCanvas = *hud.GetGameObject().GetComponent<Canvas>();
  hudCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
  hudCanvas.SetWorldCamera(&camera);
  // Far above the overlay's order, to show below that order does not lift a camera canvas over an
  // overlay.
  hudCanvas.SetSortingOrder(100);
  MakeImage("hud icon", hud, {100, 100, 100, 100});

  // The background would otherwise answer at these points. The icon spans 100 to 200 both ways, so
  // x = 150 is on it and x = 250 is beside it.
  background->GetGameObject().SetActive(false);
  EXPECT_EQ(HitName({150, 150}), "hud icon");
  EXPECT_EQ(HitName({250, 150}), "nothing");
  background->GetGameObject().SetActive(true);
  EXPECT_EQ(HitName({150, 150}), "background") << "the overlay draws over every camera canvas";

  background->GetGameObject().SetActive(false);
  // The view now ends at 150, halfway across the icon. (151, 120) would still lie within the
  // icon's span of 100 to 200, but the camera does not show it.
  camera.SetPixelRect({0, 0, 150, 150});
  EXPECT_EQ(HitName({149, 149}), "hud icon");
  EXPECT_EQ(HitName({151, 120}), "nothing") << "outside the camera's pixel rect";
  camera.SetEnabled(false);
  // The render mode stays ScreenSpaceCamera. The missing camera alone makes the canvas act as an
  // overlay.
  hudCanvas.SetWorldCamera(nullptr);
  EXPECT_EQ(HitName({150, 150}), "hud icon") << "without a camera it is an overlay";
}

TEST_F(UiHitTestTest, RotatedAndScaledElementsAreHitInsideTheirRectOnly) {
  background->GetGameObject().SetActive(false);
  // The pivot is the bottom-left corner, so the button shrinks towards it and ends at (500, 1000).
  // The point (505, 1005) lay inside at full size and is now outside.
  button->GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // 100 x 100 from (400, 900)
  EXPECT_EQ(HitName({495, 995}), "button");
  EXPECT_EQ(HitName({505, 1005}), "nothing");
  EXPECT_EQ(HitName({450, 950}), "label") << "its child shrinks with it, about its centre";
  EXPECT_EQ(HitName({480, 950}), "button");
  // Keeps the label from answering, so the next two points test the button's rect alone.
  label->SetRaycastTarget(false);
  button->GetTransform().SetLocalScale({1, 1, 1});
  // A quarter turn carries the rect to the left of its corner: x from 200 to 400, y from 900 to
  // 1100. So (350, 950) is now inside and (450, 950), inside before, is not.
  button->GetTransform().SetLocalEulerAngles({0, 0, 90});  // turns about its corner (400, 900)
  EXPECT_EQ(HitName({350, 950}), "button");
  EXPECT_EQ(HitName({450, 950}), "nothing");
}

TEST_F(UiHitTestTest, GroupsCombineDownTheHierarchyUntilOneIgnoresItsParents) {
  button->SetColor({1, 0, 0, 0.8f});
  auto& windowGroup = window->GetGameObject().AddComponent<CanvasGroup>();
  windowGroup.SetAlpha(0.5f);
  windowGroup.SetInteractable(false);
  auto& buttonGroup = button->GetGameObject().AddComponent<CanvasGroup>();
  buttonGroup.SetAlpha(2);  // clamped to 1
  // The element's own alpha times that of both groups: 0.8 x 1 x 0.5 = 0.4. Without the clamp it
  // would come to 0.8.
  EXPECT_EQ(button->DrawnColor(), (Color{1, 0, 0, 0.4f}));
  EXPECT_FLOAT_EQ(label->DrawnColor().a, 0.5f);
  EXPECT_FALSE(CanvasGroup::CombinedFor(label->GetGameObject()).interactable);

  buttonGroup.SetIgnoreParentGroups(true);
  buttonGroup.SetAlpha(0.25f);
  // The chain now stops at the button's group, so the window's 0.5 is left out. Multiplied in, it
  // would give 0.125.
  EXPECT_FLOAT_EQ(label->DrawnColor().a, 0.25f);
  EXPECT_TRUE(CanvasGroup::CombinedFor(label->GetGameObject()).interactable);
  // The background hangs directly under the window, so the button's group changes nothing for it.
  EXPECT_FLOAT_EQ(background->DrawnColor().a, 0.5f);
  EXPECT_EQ(label->GetCanvas(), canvas->GetGameObject().GetComponent<Canvas>());
}
