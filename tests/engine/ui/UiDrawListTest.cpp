/*
 * Checks what the UI draw list hands on for drawing: the order of canvases and graphics, which of
 * them are left out, and the corners, size and colour stored per item. Helpers build small
 * canvases with images, then the tests collect the draws and compare them with names or numbers
 * worked out by hand. The fixture fixes the screen at 1000 x 2000 and provides one orthographic
 * camera, which the camera canvases share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Without a camera argument the canvas is left with none assigned, as for the overlays here.
Canvas& MakeCanvas(const char* name, RenderMode mode, int order, Camera* camera = nullptr) {
  RectTransform& root = RectTransform::Create(name);
  Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
  canvas.SetRenderMode(mode);
  canvas.SetSortingOrder(order);
  if (camera != nullptr) canvas.SetWorldCamera(camera);
  return canvas;
}

Image& MakeImage(const char* name, Transform& parent) {
  RectTransform& rect = RectTransform::Create(name, &parent);
  rect.SetSizeDelta({200, 100});
  return rect.GetGameObject().AddComponent<Image>();
}

// Flattens the draws into "canvas/graphic" names, so one comparison covers the order of canvases
// and the order inside them. A draw without items leaves no trace in the result.
std::vector<std::string> Order(const std::vector<UiCanvasDraw>& draws) {
  std::vector<std::string> names;
  for (const UiCanvasDraw& draw : draws)
    for (const UiDrawItem& item : draw.items)
      names.push_back(draw.canvas->GetGameObject().Name() + "/" +
                      item.graphic->GetGameObject().Name());
  return names;
}

}  // namespace

class UiDrawListTest : public EngineTest {
 protected:
  // The base set-up runs first, before the screen size is set and the camera object is created.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1000, 2000);
    GameObject& eye = GameObject::Create("ui camera");
    eye.GetTransform().SetPosition({0, 0, -1000});
    camera = &eye.AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1000);
  }
  Camera* camera = nullptr;
};

// Back to front: camera canvases below overlays, then by sorting order; within a canvas depth
// first, children after their parent; hidden and fully transparent graphics are left out.
TEST_F(UiDrawListTest, CanvasesAndGraphicsComeBackToFront) {
  // The overlay is made first and has the lowest order, -5, yet is expected last, and "high" is
  // made before "low". Neither creation order nor sorting order alone would give the expected
  // result.
  Canvas& overlay = MakeCanvas("overlay", RenderMode::ScreenSpaceOverlay, -5);
  Canvas& high = MakeCanvas("high", RenderMode::ScreenSpaceCamera, 3, camera);
  Canvas& low = MakeCanvas("low", RenderMode::ScreenSpaceCamera, 1, camera);
  Image& panel = MakeImage("panel", low.GetTransform());
  MakeImage("icon", panel.GetTransform());
  RectTransform& caption = RectTransform::Create("caption", &panel.GetTransform());
  caption.GetGameObject().AddComponent<Text>().SetText("12");
  MakeImage("after", low.GetTransform());
  MakeImage("top", high.GetTransform());
  MakeImage("hud", overlay.GetTransform());
  // "clear" and "off" are missing from the expected names: one has zero alpha, the other is on an
  // inactive object.
  MakeImage("clear", overlay.GetTransform()).SetAlpha(0);
  MakeImage("off", overlay.GetTransform()).GetGameObject().SetActive(false);

  const std::vector<UiCanvasDraw> draws = UiDrawList::Collect();
  EXPECT_EQ(Order(draws), (std::vector<std::string>{"low/panel", "low/icon", "low/caption",
                                                    "low/after", "high/top", "overlay/hud"}));
  // Stops the test here on a wrong count, since the lines below index up to draws[2].
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].camera, camera);
  EXPECT_EQ(draws[2].camera, nullptr);
  EXPECT_FALSE(draws[2].worldSpace);
}

TEST_F(UiDrawListTest, ItemsCarryTheirWorldCornersAndTheGroupsAlpha) {
  Canvas& overlay = MakeCanvas("overlay", RenderMode::ScreenSpaceOverlay, 0);
  overlay.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& image = MakeImage("image", overlay.GetTransform());
  image.SetColor({1, 0, 0, 0.8f});
  image.GetComponent<RectTransform>()->SetAnchoredPosition({100, 50});

  const std::vector<UiCanvasDraw> draws = UiDrawList::Collect();
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].items.size(), 1u);
  const UiDrawItem& item = draws[0].items[0];
  // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(item.color.a, 0.4f);
  EXPECT_EQ(item.size, Vec2(200, 100));
  // The overlay spans the screen in pixels: centre (500, 1000), the image 100 right, 50 up.
  EXPECT_NEAR(item.corners[0].x, 500 + 100 - 100, 1e-3);
  // The last term is half of the 200 x 100 size: corner 0 subtracts it and corner 2 adds it, so y
  // runs from 1000 to 1100.
  EXPECT_NEAR(item.corners[0].y, 1000 + 50 - 50, 1e-3);
  EXPECT_NEAR(item.corners[2].x, 500 + 100 + 100, 1e-3);
  EXPECT_NEAR(item.corners[2].y, 1000 + 50 + 50, 1e-3);
}
