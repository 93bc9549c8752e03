/*
 * Checks two pointer displays: the onboarding hand, which plays swipe and click hints, and the
 * finger cursor, which mirrors the real pointer. A hint takes effect late in the frame, so frames
 * must run before the hand is examined, while completion hides it at once. The cursor tests inject
 * touches at screen positions and compare where the finger lands and how its scale reacts.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/events/OnboardingEvents.h"
#include "game/tutorial/FingerCursor.h"
#include "game/tutorial/FingerCursorController.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/tutorial/OnboardingSystem.h"
#include "tests/game/core/FakeSaveSystem.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace tutorialtest {
namespace {

using vorn::OnboardingHand;
using vorn::OnboardingSystem;

class OnboardingTest : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    // The fake's data is static and outlives a test; without the clearing, a completion saved by
    // one test could reach the next.
    coretest::FakeSaveSystem::data.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
    engine::RectTransform& root = engine::RectTransform::Create("OnboardingHand", canvasRoot);
    // Switched off before the component is added, so the hand starts hidden and its parts are
    // wired before it is first shown.
    root.GetGameObject().SetActive(false);
    hand = &root.GetGameObject().AddComponent<OnboardingHand>();
    engine::RectTransform& finger = engine::RectTransform::Create("Hand", &root.GetTransform());
    hand->handRectTransform = &finger;
    hand->handImage = &finger.GetGameObject().AddComponent<engine::Image>();
    engine::RectTransform& ring = engine::RectTransform::Create("Ring", &root.GetTransform());
    hand->tapRectTransform = &ring;
    hand->tapImage = &ring.GetGameObject().AddComponent<engine::Image>();
    system = &engine::GameObject::Create("Onboarding").AddComponent<OnboardingSystem>();
    Seconds(FRAME);  // the system listens from its first frame
  }
  // The tap loop's tweens use the hand's transform as their id, so this tells a tap loop from the
  // swipe, which moves the root.
  [[nodiscard]] bool Tapping() const {
    return engine::Tweens::IsTweeningId(hand->handRectTransform.Get());
  }
  [[nodiscard]] engine::Vec3 Where() const { return hand->GetTransform().Position(); }

  OnboardingHand* hand = nullptr;
  OnboardingSystem* system = nullptr;
};

TEST_F(OnboardingTest, ASwipeHintShuttlesBetweenItsPointsUntilOnboardingIsDone) {
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
  // Create alone delivers the hint; no separate Send follows.
  vorn::OnboardingShowSwipeEvent::Create({0, 0, 0}, {100, 0, 0});
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf()) << "placed late in the frame";
  Seconds(FRAME);
  EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Tapping()) << "a swipe starts no tap loop";
  Seconds(0.5f);
  // One leg takes about half a second: x reaches 100 after the first wait and is back at 0 after
  // the second.
  EXPECT_NEAR(Where().x, 100, 1);
  Seconds(0.5f);
  EXPECT_NEAR(Where().x, 0, 1) << "back again";
  system->SetOnboaringCompleted();
  EXPECT_TRUE(system->IsCompleted());
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
  system->Save();
  EXPECT_TRUE(std::get<bool>(coretest::FakeSaveSystem::data[OnboardingSystem::IS_COMPLETED_KEY]));

  vorn::OnboardingShowClickEvent::Create({50, 20, 0}, false);  // honoured after completion too
  Seconds(FRAME);
  EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
  Seconds(0.6f);
  EXPECT_NEAR(Where().x, 50, 1) << "the swipe was replaced";
  EXPECT_TRUE(Tapping());
}

TEST_F(OnboardingTest, ASwipeAfterAClickKeepsTheTapLoopAndRectHintsUseAnchoredPositions) {
  vorn::OnboardingShowClickEvent::Create({120, 80, 0}, true);
  Seconds(0.6f);
  // With true as the second argument the point is taken as an anchored position, and its z is
  // dropped.
  EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->AnchoredPosition(), engine::Vec2(120, 80));
  EXPECT_TRUE(Tapping());
  vorn::OnboardingShowSwipeEvent::Create({0, 0, 0}, {0, 50, 0});
  Seconds(FRAME);
  // A swipe starts no tap loop, but it does not stop one that a click started either.
  EXPECT_TRUE(Tapping());
  Seconds(3);
  EXPECT_TRUE(Tapping()) << "the tap loop restarts itself";
}

// Builds on the bare GameTest: without a hand in the scene, completion has nothing to hide and
// must still set the flag.
class OnboardingAlone : public GameTest {};

TEST_F(OnboardingAlone, CompletingBeforeAnyHintOnlySetsTheFlag) {
  OnboardingSystem& system =
      engine::GameObject::Create("Onboarding").AddComponent<OnboardingSystem>();
  system.SetOnboaringCompleted();
  EXPECT_TRUE(system.IsCompleted());
}

class FingerCursorTest : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    engine::GameObject& ui = engine::GameObject::Create("UI Camera");
    ui.SetTag("UICamera");
    camera = &ui.AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    engine::RectTransform& root = engine::RectTransform::Create("Controller", canvasRoot);
    // Full-stretch anchors with a zero size delta give the controller the canvas's own size, the
    // 1080 by 1920 checked later.
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    root.GetGameObject().SetActive(false);
    engine::RectTransform& area = engine::RectTransform::Create("Cursor", &root.GetTransform());
    area.SetSizeDelta({1080, 1920});
    finger = &engine::RectTransform::Create("Finger", &area.GetTransform());
    // Both anchors at the lower left make the finger's anchored position count from the area's
    // corner, so {0, 0} is that corner.
    finger->SetAnchors({0, 0}, {0, 0});
    finger->GetGameObject().AddComponent<engine::Image>();
    cursor = &area.GetGameObject().AddComponent<vorn::FingerCursor>();
    controller = &root.GetGameObject().AddComponent<vorn::FingerCursorController>();
  }
  engine::Camera* camera = nullptr;
  engine::RectTransform* finger = nullptr;
  vorn::FingerCursor* cursor = nullptr;
  vorn::FingerCursorController* controller = nullptr;
};

TEST_F(FingerCursorTest, InNormalPlayTheControllerSwitchesItselfOff) {
  controller->GetGameObject().SetActive(true);
  // hideOnEnable was left at its default here; the next test clears it before activation, since
  // enabling is when it takes effect.
  EXPECT_FALSE(controller->GetGameObject().ActiveSelf());
}

TEST_F(FingerCursorTest, TheCursorFollowsThePointerAcrossItsAreaAndShrinksWhilePressed) {
  controller->hideOnEnable = false;
  controller->GetGameObject().SetActive(true);
  Seconds(FRAME);
  ASSERT_EQ(controller->Size(), engine::Vec2(1080, 1920));
  // Asking the camera for the viewport corner keeps the second case independent of the test
  // screen's size.
  const engine::Vec3 topRight = camera->ViewportToScreenPoint({1, 1, 0});
  struct Case {
    engine::Vec2 screen;
    engine::Vec2 anchored;
  };
  for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{topRight.x, topRight.y}, {1080, 1920}}}) {
    engine::Touch::InjectDown(0, c.screen);
    Seconds(FRAME);
    EXPECT_NEAR(finger->AnchoredPosition().x, c.anchored.x, 0.5f);
    EXPECT_NEAR(finger->AnchoredPosition().y, c.anchored.y, 0.5f);
    engine::Touch::InjectUp(0);
    Seconds(0.2f);
  }
  engine::Transform& picture = finger->GetTransform();
  engine::Touch::InjectDown(0, {10, 10});
  Seconds(0.2f);
  EXPECT_NEAR(picture.LocalScale().x, 0.7f, 0.01f);
  engine::Touch::InjectUp(0);
  Seconds(0.2f);
  EXPECT_NEAR(picture.LocalScale().x, 1, 0.01f);
  engine::Touch::InjectDown(0, {10, 10});
  Seconds(FRAME);
  engine::Touch::InjectUp(0);  // a release mid-shrink grows back from where it is
  Seconds(0.2f);
  EXPECT_NEAR(picture.LocalScale().x, 1, 0.01f);
  controller->Editor_OpenOrCloseFingerCursor();
  EXPECT_FALSE(cursor->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace tutorialtest
