/*
 * Drives the hand tutorials through the tutorial system with simulated frames and touches.
 * BuildTap and BuildInfo act as prefabs: ForceGet spawns an object from them or reuses a visible
 * one, Appear fades it in, and a touch that arrives once it is visible hides it and returns it to
 * the pool. Fades take game time, so frames must run between a call and its effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/events/LevelEvents.h"
#include "game/tutorial/InfoTutorial.h"
#include "game/tutorial/SwipeHandTutorial.h"
#include "game/tutorial/TapHandTutorial.h"
#include "game/tutorial/TapLoop.h"
#include "game/tutorial/TutorialSystem.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace tutorialtest {
namespace {

using vorn::TapHandTutorial;

engine::RectTransform& Child(const char* name, engine::GameObject& parent) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent.GetTransform());
  rect.SetSizeDelta({100, 100});
  return rect;
}

// Serves both as the builder of the "Tap" template and, called directly, as a plain set of parts
// for the loop test.
TapHandTutorial& BuildTap(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  TapHandTutorial& tap = root.AddComponent<TapHandTutorial>();
  engine::RectTransform& ring = Child("Ring", root);
  tap.tapRectTransform = &ring;
  tap.tapImage = &ring.GetGameObject().AddComponent<engine::Image>();
  engine::RectTransform& hand = Child("Hand", root);
  tap.handRectTransform = &hand;
  tap.handImage = &hand.GetGameObject().AddComponent<engine::Image>();
  return tap;
}

vorn::InfoTutorial& BuildInfo(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  vorn::InfoTutorial& info = root.AddComponent<vorn::InfoTutorial>();
  engine::RectTransform& panel = Child("Panel", root);
  info.handRectTransform = &panel;
  info.image = &panel.GetGameObject().AddComponent<engine::Image>();
  // Both drawings start inactive; their names are the sprite names by which SetImage later picks
  // one.
  for (const char* drawing : {"Pipes", "HiddenColours"})
    Child(drawing, panel.GetGameObject()).GetGameObject().SetActive(false);
  // The caption hangs on the root, not on the panel, so a walk over the panel's children meets
  // only the drawings.
  info.text = &Child("Caption", root).GetGameObject().AddComponent<engine::Text>();
  return info;
}

class HandTutorialTest : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    engine::GameObject& object = engine::GameObject::Create("TutorialSystem");
    // The object stays inactive until the list is filled, so activation finds both templates in
    // place. SwipeHandTutorial has none, which the missing-template test depends on.
    object.SetActive(false);
    tutorials = &object.AddComponent<vorn::TutorialSystem>();
    tutorials->handTutorialPrefabs = {engine::Template::Of<TapHandTutorial>("Tap", BuildTap),
                                      engine::Template::Of<vorn::InfoTutorial>("Info", BuildInfo)};
    object.SetActive(true);
  }
  vorn::TutorialSystem* tutorials = nullptr;
};

TEST_F(HandTutorialTest, TheTapLoopLasts2Point4SecondsFirstAnd2Point9AfterwardsWithItsPause) {
  struct Case {
    float pause;
    float seconds;
  };
  // The pause comes before the first fade, so 2.4 s of motion plus 0.5 s make 2.9 s.
  for (const Case& c : {Case{0, 2.4f}, Case{0.5f, 2.9f}}) {
    engine::GameObject& root = engine::GameObject::Create("Loop");
    TapHandTutorial& parts = BuildTap(root);
    engine::Transform& hand = parts.handRectTransform->GetTransform();
    engine::Transform& ring = parts.tapRectTransform->GetTransform();
    // A scale of 1 beforehand makes the 0 checked below the work of Play.
    ring.SetLocalScale({1, 1, 1});
    bool done = false;
    vorn::TapLoop::Play({parts.handImage.Get(), parts.handRectTransform.Get(), parts.tapImage.Get(),
                         parts.tapRectTransform.Get(), 1, engine::Ease::InOutSine, 7},
                        c.pause, [&] { done = true; });
    EXPECT_EQ(ring.LocalScale().x, 0) << "the ring starts from nothing";
    Seconds(c.pause + 0.15f + 1);  // fade in, press
    EXPECT_NEAR(hand.LocalScale().x, 0.8f, 0.02f) << c.pause;
    Seconds(0.8f);  // the ring has spread and starts to fade
    EXPECT_NEAR(ring.LocalScale().x, 1, 0.02f) << c.pause;
    // The waits so far add up to the pause plus 1.95 s. This one stops two frames early: without a
    // pause, 2.4 - 1.95 - 0.1 leaves 0.35 s, or 7 frames. The 3 frames after it end one frame past
    // the due time.
    Seconds(c.seconds - c.pause - 1.15f - 0.8f - 2 * FRAME);
    EXPECT_FALSE(done) << c.pause;
    Seconds(3 * FRAME);
    EXPECT_TRUE(done) << c.pause;
    EXPECT_NEAR(parts.handImage->GetColor().a, 0, 0.01f);
  }
}

TEST_F(HandTutorialTest, AVisibleTutorialIsReusedAndAHiddenOneMakesWayForANewSpawn) {
  TapHandTutorial* first = tutorials->ForceGet<TapHandTutorial>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTransform().Parent(), canvasRoot);
  EXPECT_EQ(first->GetCanvasGroup()->Alpha(), 0) << "spawned with its defaults";
  first->Appear();
  TapHandTutorial* second = tutorials->ForceGet<TapHandTutorial>();
  EXPECT_NE(second, first) << "still appearing: a fresh one";
  second->Appear();
  Seconds(0.5f);
  ASSERT_TRUE(second->IsVisible());
  EXPECT_EQ(second->GetCanvasGroup()->Alpha(), 1);
  EXPECT_EQ(tutorials->ForceGet<TapHandTutorial>(), second);
  EXPECT_EQ(tutorials->HandTutorials().size(), 2u);
}

TEST_F(HandTutorialTest, APointerDownHidesOnlyAVisibleTutorialAndItGoesBackToThePool) {
  TapHandTutorial* tap = tutorials->ForceGet<TapHandTutorial>();
  tap->Appear();
  Touch();  // while it appears: ignored, it keeps listening
  Seconds(0.5f);
  ASSERT_TRUE(tap->IsVisible());
  // Three seconds outlast one round even with its pause, 2.9 s, so the tutorial has to survive the
  // end of a round.
  Seconds(3);  // loops on
  ASSERT_TRUE(tap->IsVisible());
  Touch();
  Seconds(0.5f);
  EXPECT_FALSE(tap->IsVisible());
  // The pool keeps the object, so tap can still be read after it was despawned.
  EXPECT_FALSE(engine::PoolManager::IsSpawned(tap->GetGameObject()));
  // The loop's tweens are registered under the hand's transform; one left running would go on
  // changing a pooled object.
  EXPECT_FALSE(engine::Tweens::IsTweeningId(tap->handRectTransform.Get()));
  EXPECT_EQ(tap->tapRectTransform->GetTransform().LocalScale().x, 0) << "defaults again";
}

TEST_F(HandTutorialTest, BetweenALevelsUnloadAndTheNextLoadTouchesAreIgnored) {
  TapHandTutorial* tap = tutorials->ForceGet<TapHandTutorial>();
  tap->Appear();
  Seconds(0.5f);
  // The same touch is sent twice, and only the load event in between lets the second one hide the
  // tutorial. A null level is enough to lift the block.
  vorn::EventManager::Send(vorn::LevelUnloadedEvent::Create());
  Touch();
  Seconds(0.5f);
  EXPECT_TRUE(tap->IsVisible());
  vorn::EventManager::Send(vorn::LevelLoadedEvent::Create(nullptr));
  Touch();
  Seconds(0.5f);
  EXPECT_FALSE(tap->IsVisible());
}

TEST_F(HandTutorialTest, AMissingTemplateIsReportedAndSpawnsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(tutorials->ForceGet<vorn::SwipeHandTutorial>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, vorn::TutorialSystem::MISSING_PREFAB));
  tutorials->Hide<vorn::SwipeHandTutorial>();  // nothing to hide
}

TEST_F(HandTutorialTest, TheInfoTutorialShowsItsPictureAndCaptionUntilTouched) {
  vorn::InfoTutorial* info = tutorials->ForceGet<vorn::InfoTutorial>();
  info->SetImage("merge-three");
  info->SetText("Three of a colour merge");
  info->Appear();
  Seconds(5);
  ASSERT_TRUE(info->IsVisible());
  EXPECT_EQ(info->image->Sprite(), "merge-three");
  EXPECT_EQ(info->text->GetText(), "Three of a colour merge");
  Touch();
  Seconds(0.5f);
  EXPECT_FALSE(info->IsVisible());
}

TEST_F(HandTutorialTest, TheInfoTutorialShowsOnlyTheDrawingItsSpriteNames) {
  vorn::InfoTutorial* info = tutorials->ForceGet<vorn::InfoTutorial>();
  // Lists the active drawings in child order. ActiveSelf reads the child's own flag, so the result
  // holds although the tutorial has not appeared.
  auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& child : info->image->GetGameObject().Children())
      if (child->ActiveSelf()) names.push_back(child->Name());
    return names;
  };
  info->SetImage("HiddenColours");
  EXPECT_EQ(shown(), std::vector<std::string>{"HiddenColours"});
  // The second name must also switch off the drawing shown before it.
  info->SetImage("Pipes");
  EXPECT_EQ(shown(), std::vector<std::string>{"Pipes"});
  info->SetImage("merge-three");  // no drawing: the sprite alone
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(info->image->Sprite(), "merge-three");
}

}  // namespace
}  // namespace tutorialtest
