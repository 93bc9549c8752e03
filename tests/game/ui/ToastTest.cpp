/*
 * Checks the short message panel, which fades in, holds and fades out while it slides up into
 * place. The fixture wires a toast window to a child panel carrying the text and the group that
 * fades; each test calls ShowPanel, advances simulated time and reads text, alpha and position.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ToastMessageWindow.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 0.05f;

class ToastTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject& root = engine::GameObject::Create("Toast");
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasGroup>();
    toast = &root.AddComponent<ToastMessageWindow>();
    engine::RectTransform& rect = engine::RectTransform::Create("Panel", &root.GetTransform());
    // This is the panel's own group, separate from the one on the root; the alpha checks read this
    // one.
    group = &rect.GetGameObject().AddComponent<engine::CanvasGroup>();
    text = &rect.GetGameObject().AddComponent<engine::Text>();
    toast->textCanvasGroup = group;
    toast->textPanelRectTransform = &rect;
    toast->toastText = text;
    panel = &rect;
    root.SetActive(true);
  }
  static void Seconds(float seconds) {
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / DELTA + 0.5f), DELTA);
  }

  ToastMessageWindow* toast = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* text = nullptr;
  engine::RectTransform* panel = nullptr;
};

TEST_F(ToastTest, AMessageFadesInHoldsFadesOutAndSlidesUp) {
  toast->ShowPanel("Ad is not ready!");
  EXPECT_EQ(text->GetText(), "Ad is not ready!");
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, -250));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  // Now 1.7 s after ShowPanel: the fade-out is over but the slide is not. The slide ends by 2.2 s,
  // having gone from -250 to 0.
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_LT(panel->AnchoredPosition().y, 0);
  Seconds(0.5f);
  EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, 0));
}

TEST_F(ToastTest, ASecondMessageRestartsTheFadeAndTheSlide) {
  toast->ShowPanel("first");
  Seconds(1.0f);
  toast->ShowPanel("second");
  EXPECT_EQ(text->GetText(), "second");
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, -250));
  // Now 2 s after the first message and 1 s after the second. The first one's fade would have
  // reached 0 by 1.7 s, so full alpha proves that only the second one's timing counts.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1) << "the first message's fade-out is gone";
}

}  // namespace
}  // namespace vorn
