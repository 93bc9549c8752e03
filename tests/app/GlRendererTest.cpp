// The GL renderer on small hand-made scenes: cameras, canvases in each mode, shapes, fill
// amounts, group alpha and text, read back through the offscreen frame.
#include <gtest/gtest.h>

#include "FrameShooter.h"
#include "engine/gl/MeshLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr int W = 200;
constexpr int H = 100;

struct Pixels {
  std::vector<std::uint8_t> rgba;
  // Screen pixels from the bottom-left.
  [[nodiscard]] glm::ivec3 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

RectTransform& Overlay(int order = 0) {
  RectTransform& root = RectTransform::Create("overlay");
  root.GetGameObject().AddComponent<Canvas>().SetSortingOrder(order);
  return root;
}

// An image over a pixel rect of the screen (bottom-left origin).
Image& ImageAt(RectTransform& canvas, Rect pixels, const Color& color,
               std::string_view sprite = {}) {
  RectTransform& rect = RectTransform::Create("image", &canvas.GetTransform());
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta(pixels.Size());
  rect.SetAnchoredPosition(pixels.Min());
  Image& image = rect.GetGameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetSprite(std::string(sprite));
  return image;
}

}  // namespace

// One GL context for the suite: it holds no engine state, and making one takes a while.
class GlRendererTest : public EngineTest {
 protected:
  // Opening logs what it draws with, so it needs a context of its own.
  static void SetUpTestSuite() {
    const engine::Runtime opening;
    shooter = vorn::app::FrameShooter::Open(error, 0).release();
  }
  static void TearDownTestSuite() {
    delete shooter;
    shooter = nullptr;
  }
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(W, H);
    ASSERT_NE(shooter, nullptr) << error;
    GameObject& eye = GameObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 1, 1});
  }
  Pixels Shoot() { return {shooter->Shoot()}; }

  static inline vorn::app::FrameShooter* shooter = nullptr;
  static inline std::string error;
  Camera* camera = nullptr;
};

TEST_F(GlRendererTest, CamerasClearTheirRectAndDrawTheirMeshesLit) {
  GameObject& box = GameObject::Create("box");
  box.AddComponent<MeshRenderer>(Mesh{MeshKind::Box, {2, 2, 2}},
                                 std::vector{MakeMaterial("red", {1, 0, 0, 1})});
  GameObject& second = GameObject::Create("second camera");
  second.GetTransform().SetPosition({0, 0, -10});
  Camera& right = second.AddComponent<Camera>();
  right.SetDepth(1);
  right.SetPixelRect({150, 0, 50, 100});
  right.SetBackgroundColor({0, 1, 0, 1});
  right.SetCullingMask(0);

  const Pixels frame = Shoot();
  EXPECT_EQ(frame.At(5, 5), glm::ivec3(0, 0, 255));     // the first camera's background
  EXPECT_EQ(frame.At(190, 50), glm::ivec3(0, 255, 0));  // the second one's rect, nothing in it
  const glm::ivec3 centre = frame.At(100, 50);          // the box's face towards the camera
  EXPECT_GT(centre.r, 60);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);

  right.SetClearFlags(CameraClearFlags::Nothing);
  EXPECT_EQ(Shoot().At(190, 50), glm::ivec3(0, 0, 255));
}

TEST_F(GlRendererTest, OverlayImagesFollowShapesFillsOrderAndGroupAlpha) {
  RectTransform& low = Overlay(0);
  RectTransform& high = Overlay(1);
  ImageAt(low, {0, 0, 100, 100}, {1, 0, 0, 1});
  ImageAt(high, {50, 0, 100, 100}, {0, 1, 0, 1});  // later order: on top
  Image& half = ImageAt(low, {150, 50, 50, 50}, {1, 1, 1, 1});
  half.SetType(ImageType::Filled);
  half.SetFillAmount(0.5f);
  ImageAt(low, {150, 0, 50, 50}, {1, 1, 1, 1}, sprites::CIRCLE);
  Pixels frame = Shoot();
  EXPECT_EQ(frame.At(25, 50), glm::ivec3(255, 0, 0));
  EXPECT_EQ(frame.At(75, 50), glm::ivec3(0, 255, 0));
  EXPECT_EQ(frame.At(160, 75), glm::ivec3(255, 255, 255));  // filled from the left...
  EXPECT_EQ(frame.At(190, 75), glm::ivec3(0, 0, 255));      // ...half way
  EXPECT_EQ(frame.At(175, 25), glm::ivec3(255, 255, 255));  // the circle's middle
  EXPECT_EQ(frame.At(151, 1), glm::ivec3(0, 0, 255));       // not its corner

  high.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  frame = Shoot();
  const glm::ivec3 blended = frame.At(75, 50);  // half green over red
  EXPECT_NEAR(blended.r, 128, 3);
  EXPECT_NEAR(blended.g, 128, 3);
}

TEST_F(GlRendererTest, TextDrawsInsideItsRectAtAnyScale) {
  for (const float scale : {1.0f, 3.0f}) {
    RectTransform& canvas = Overlay();
    canvas.GetComponent<Canvas>()->SetScaleFactor(scale);
    RectTransform& rect = RectTransform::Create("label", &canvas.GetTransform());
    rect.SetSizeDelta({60 / scale, 30 / scale});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("88");
    text.SetFontSize(24 / scale);
    const Pixels frame = Shoot();
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (frame.At(x, y).r < 200) continue;  // the glyphs are white, the background blue
        (std::abs(x - W / 2) <= 30 && std::abs(y - H / 2) <= 15 ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 60) << scale;
    EXPECT_EQ(outside, 0) << scale;
    Object::DestroyImmediate(&canvas.GetGameObject());
  }
}

// Text too big for its rect wraps, then shrinks until it fits instead of spilling out.
TEST_F(GlRendererTest, TextTooBigForItsRectShrinksToFit) {
  RectTransform& canvas = Overlay();
  RectTransform& rect = RectTransform::Create("label", &canvas.GetTransform());
  rect.SetSizeDelta({160, 24});
  Text& text = rect.GetGameObject().AddComponent<Text>();
  text.SetText("LEVEL COMPLETE");
  text.SetFontSize(24);
  const Pixels frame = Shoot();
  int inside = 0, outside = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (frame.At(x, y).r < 200) continue;
      (std::abs(x - W / 2) <= 82 && std::abs(y - H / 2) <= 14 ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, WorldCanvasesAreDrawnByTheCameraThatSeesThem) {
  RectTransform& root = RectTransform::Create("world");
  Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
  canvas.SetRenderMode(RenderMode::WorldSpace);
  // A world canvas keeps the pose it has: two units square at the origin, facing the camera.
  root.GetTransform().SetPosition({0, 0, 0});
  root.GetTransform().SetLocalScale({1, 1, 1});
  root.SetSizeDelta({2, 2});
  Image& image =
      RectTransform::Create("image", &root.GetTransform()).GetGameObject().AddComponent<Image>();
  image.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  image.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  image.SetColor({1, 1, 0, 1});
  EXPECT_EQ(Shoot().At(100, 50), glm::ivec3(255, 255, 0));
  root.GetGameObject().SetLayer(3);
  camera->SetCullingMask(~(1 << 3));
  EXPECT_EQ(Shoot().At(100, 50), glm::ivec3(0, 0, 255));
}

// A mesh's buffers are made once and shared by every renderer of it, and let go once no frame
// has drawn it for a while.
TEST_F(GlRendererTest, MeshBuffersAreSharedAndLetGoWhenUnused) {
  const std::size_t before = shooter->Renderer().MeshesKept();
  for (int i = 0; i < 3; ++i)
    GameObject::Create("box").AddComponent<MeshRenderer>(
        Mesh{MeshKind::RoundedBox, {1, 1, 1}, 0.2f});
  static_cast<void>(Shoot());
  EXPECT_EQ(shooter->Renderer().MeshesKept(), before + 1);
  EXPECT_EQ(shooter->Renderer().DrawCalls(), 1);
  for (MeshRenderer* renderer : SceneManager::FindObjectsOfType<MeshRenderer>())
    Object::DestroyImmediate(&renderer->GetGameObject());
  for (int frame = 0; frame <= MeshLibrary::UNUSED_FRAMES; ++frame) static_cast<void>(Shoot());
  EXPECT_EQ(shooter->Renderer().MeshesKept(), 0u);
}

// Whatever its rect's proportions, the hand's fingertip pivot lies on the tip of its pointing
// finger: the hand's colour there, the background a little above it.
TEST_F(GlRendererTest, TheHandsFingertipPivotIsOnItsPointingFinger) {
  for (const Vec2 size : {Vec2{75, 95}, Vec2{90, 90}}) {
    SCOPED_TRACE(size.x);
    RectTransform& canvas = Overlay();
    ImageAt(canvas, {50, 2, size.x, size.y}, {1, 1, 1, 1}, sprites::HAND);
    const Vec2 tip = Vec2{50, 2} + sprites::HandFingertip(size) * size;
    const Pixels frame = Shoot();
    const int x = static_cast<int>(tip.x), y = static_cast<int>(tip.y);
    EXPECT_EQ(frame.At(x, y), glm::ivec3(255, 255, 255));
    EXPECT_EQ(frame.At(x, y + 10), glm::ivec3(0, 0, 255));
    Object::DestroyImmediate(&canvas.GetGameObject());
  }
}

// A renderer that skips unchanged frames draws the first frame, leaves out repeats of it, and
// draws again for any change of what it is handed or when told the screen was lost.
TEST_F(GlRendererTest, UnchangedFramesAreLeftUndrawn) {
  GlRenderer& renderer = shooter->Renderer();
  renderer.SetSkipUnchanged(true);
  RectTransform& canvas = Overlay();
  Image& image = ImageAt(canvas, {0, 0, 50, 50}, {1, 0, 0, 1});
  const auto shoot = [&] {
    const Pixels frame = Shoot();
    return std::pair{renderer.LastFrameDrawn(), frame.At(25, 25)};
  };
  EXPECT_EQ(shoot(), std::pair(true, glm::ivec3(255, 0, 0)));
  EXPECT_EQ(shoot(), std::pair(false, glm::ivec3(255, 0, 0))) << "the picture stays";
  image.SetColor({0, 1, 0, 1});
  EXPECT_EQ(shoot(), std::pair(true, glm::ivec3(0, 255, 0)));
  EXPECT_FALSE(shoot().first);
  camera->SetBackgroundColor({1, 1, 1, 1});
  EXPECT_EQ(Shoot().At(100, 50), glm::ivec3(255, 255, 255));
  EXPECT_TRUE(renderer.LastFrameDrawn());
  renderer.Invalidate();
  EXPECT_TRUE(shoot().first);
  EXPECT_FALSE(shoot().first);
  renderer.SetSkipUnchanged(false);
  EXPECT_TRUE(shoot().first);
}
