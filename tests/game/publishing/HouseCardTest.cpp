/*
 * Presents the house card and counts its close callbacks while time passes in frames of 0.1 s. One
 * fixture gives the window system the card's template; the other has no window system, and there
 * the callback has to run before Present returns.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "game/publishing/HouseCardWindow.h"
#include "game/ui/WindowSystem.h"
#include "support/GameTest.h"

namespace {

using vorn::HouseCardWindow;

constexpr float FRAME = 0.1f;

class HouseCardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject& object = engine::GameObject::Create("WindowSystem");
    // Inactive while the template list is filled, so the window system becomes active with the
    // list in place.
    object.SetActive(false);
    windows = &object.AddComponent<vorn::WindowSystem>();
    windows->windowPrefabs = {HouseCardWindow::MakeTemplate()};
    object.SetActive(true);
  }
  static void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame; a quotient slightly under 3 would otherwise be
    // cut to 2.
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
  }
  vorn::WindowSystem* windows = nullptr;
};

TEST_F(HouseCardTest, TheCardShowsAndClosesByItselfOrByItsButton) {
  int closed = 0;
  HouseCardWindow::Present([&] { ++closed; });
  Seconds(0.5f);
  HouseCardWindow* card = windows->Get<HouseCardWindow>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsVisible());
  // The card is still open after 2.5 s and closed by 3.5 s, so its own timer ends between the two.
  Seconds(2);
  EXPECT_EQ(closed, 0);
  Seconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(card->GetGameObject().ActiveSelf());

  HouseCardWindow::Present([&] { ++closed; });
  Seconds(0.5f);
  EXPECT_TRUE(card->IsVisible());
  card->Close();
  Seconds(0.3f);
  EXPECT_EQ(closed, 2);
  // Longer than the card's own timer, so a timer left running would raise the count to 3.
  Seconds(5);
  EXPECT_EQ(closed, 2) << "the timer of a closed card is gone";
}

class HouseCardWithoutTemplate : public GameTest {};

TEST_F(HouseCardWithoutTemplate, TheCardClosesAtOnce) {
  int closed = 0;
  HouseCardWindow::Present([&] { ++closed; });
  EXPECT_EQ(closed, 1);
}

}  // namespace
