/*
 * Checks how a button's scale follows presses, measured against the scale it had when the
 * component was added. The fixture's canvas, image and stretched rect let the first test press
 * through the UI pointer; the second calls the button's finger methods directly. Frames must run
 * between a press and a check, as the scale is tweened.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPointer.h"
#include "game/ui/AnimatedButton.h"
#include "support/GameTest.h"

namespace {

constexpr float FRAME = 0.01f;

void Seconds(float seconds) {
  // Adding half a frame before the cast rounds to the nearest count, so 0.15 s runs 15 frames even
  // if the division gives 14.99.
  engine::FrameLoop::RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
}

// A button of scale 2 filling a 400 x 400 screen, pressed through the UI's pointer.
class AnimatedButtonTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Screen::SetSize(400, 400);
    engine::RectTransform& canvas = engine::RectTransform::Create("canvas");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& rect = engine::RectTransform::Create("button", &canvas.GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.GetGameObject().AddComponent<engine::Image>();
    transform = &rect.GetTransform();
    transform->SetLocalScale({2, 2, 2});
    // Added after the scale is set, since the button takes 2 as its resting scale: pressed is 0.95
    // x 2 = 1.9.
    button = &rect.GetGameObject().AddComponent<vorn::AnimatedButton>();
  }
  [[nodiscard]] float Scale() const { return transform->LocalScale().x; }

  engine::Transform* transform = nullptr;
  vorn::AnimatedButton* button = nullptr;
};

TEST_F(AnimatedButtonTest, APressShrinksItFromItsOwnScaleAndTheReleaseSpringsBack) {
  engine::UiPointer::Down(0, {200, 200});
  Seconds(0.05f);
  EXPECT_GT(Scale(), 1.9f);
  EXPECT_LT(Scale(), 2.0f) << "on its way down";
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Scale(), 1.9f) << "0.95 of the scale it was made with";
  engine::UiPointer::Up(0, {200, 200});
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(AnimatedButtonTest, AReleaseMidPressTurnsBackFromWhereTheScaleIs) {
  button->OnFingerDown();
  Seconds(0.05f);
  // Taken mid-tween, so one frame after the release a larger value proves that the growth started
  // from here.
  const float halfway = Scale();
  button->OnFingerUp();
  Seconds(FRAME);
  EXPECT_GT(Scale(), halfway) << "growing again at once, no jump to the pressed scale";
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // Destroyed mid-press: its tween goes with it.
  button->OnFingerDown();
  Seconds(FRAME);
  engine::Object::DestroyImmediate(&button->GetGameObject());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
