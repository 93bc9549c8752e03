/*
 * Plays the hand and info tutorials frame by frame and checks where their hand is, when they count
 * as visible and when they go back to the pool. Builder functions assemble small stand-alone
 * hierarchies; two of them also serve as the templates from which TutorialSystem spawns. The loop
 * tests build a tutorial directly and sample its hand at fixed moments. The system tests go
 * through ForceGet, then Appear, then let time pass before touching, because a tutorial that is
 * still appearing does not react to a pointer. Tweens advance only while frames run, so each check
 * depends on the time played before it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/events/LevelEvents.h"
#include "game/tutorial/EightSlideHandTutorial.h"
#include "game/tutorial/InfoTutorial.h"
#include "game/tutorial/SwipeHandTutorial.h"
#include "game/tutorial/TapHandTutorial.h"
#include "game/tutorial/TapLoop.h"
#include "game/tutorial/TutorialSystem.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace tutorialtest {
namespace {

using vorn::TapHandTutorial;

// Makes a 100 x 100 rect under the parent and returns its transform, so that a caller can add
// whichever graphic it needs to the same object.
engine::RectTransform& Child(const char* name, engine::GameObject& parent) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent.GetTransform());
  rect.SetSizeDelta({100, 100});
  return rect;
}

// A hand tutorial's root with its hand: a rect with an image.
template <class T>
T& BuildWithHand(engine::GameObject& root) {
  // The rect and the canvas group go on before the tutorial itself, so both are already on the
  // object when the tutorial component arrives.
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  T& tutorial = root.AddComponent<T>();
  engine::RectTransform& hand = Child("Hand", root);
  tutorial.handRectTransform = &hand;
  tutorial.handImage = &hand.GetGameObject().AddComponent<engine::Image>();
  return tutorial;
}

// The ring hangs beside the hand under the root, not inside it, so the hand's shrink to 0.8 during
// a press leaves the ring's own scale alone.
TapHandTutorial& BuildTap(engine::GameObject& root) {
  TapHandTutorial& tap = BuildWithHand<TapHandTutorial>(root);
  engine::RectTransform& ring = Child("Ring", root);
  tap.tapRectTransform = &ring;
  tap.tapImage = &ring.GetGameObject().AddComponent<engine::Image>();
  return tap;
}

// Gives the info tutorial a panel with two named drawings and a caption. The drawings start
// inactive, so one that is active later was switched on by SetImage. Their names are what the
// sprite name is matched against.
vorn::InfoTutorial& BuildInfo(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  vorn::InfoTutorial& info = root.AddComponent<vorn::InfoTutorial>();
  engine::RectTransform& panel = Child("Panel", root);
  info.handRectTransform = &panel;
  info.image = &panel.GetGameObject().AddComponent<engine::Image>();
  for (const char* drawing : {"Pipes", "HiddenColours"})
    Child(drawing, panel.GetGameObject()).GetGameObject().SetActive(false);
  info.text = &Child("Caption", root).GetGameObject().AddComponent<engine::Text>();
  return info;
}

class HandTutorialTest : public TutorialFixture {
 protected:
  // The object stays inactive while the system receives its templates and is activated last, so
  // the list is filled before the system goes live. Only Tap and Info are registered; the missing
  // template test relies on the swipe being absent.
  void SetUp() override {
    TutorialFixture::SetUp();
    engine::GameObject& object = engine::GameObject::Create("TutorialSystem");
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
  for (const Case& c : {Case{0, 2.4f}, Case{0.5f, 2.9f}}) {
    engine::GameObject& root = engine::GameObject::Create("Loop");
    TapHandTutorial& parts = BuildTap(root);
    engine::Transform& hand = parts.handRectTransform->GetTransform();
    engine::Transform& ring = parts.tapRectTransform->GetTransform();
    // The ring is set to full size first, so the zero checked after Play can only come from Play
    // itself.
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
    // Stops two frames short of the end. With the 0.5 s pause, 2.9 - 0.5 - 1.15 - 0.8 leaves 0.45
    // s, less those two frames. The three frames that follow end one frame past the expected
    // length, which pins the duration without asking for an exact frame.
    Seconds(c.seconds - c.pause - 1.15f - 0.8f - 2 * FRAME);
    EXPECT_FALSE(done) << c.pause;
    Seconds(3 * FRAME);
    EXPECT_TRUE(done) << c.pause;
    EXPECT_NEAR(parts.handImage->GetColor().a, 0, 0.01f);
  }
}

// Fine frames, so that the moments checked below fall within a few milliseconds.
constexpr float FINE_FRAME = 0.005f;
void FineSeconds(float seconds) {
  // Rounds to the nearest whole frame, since a float quotient may fall just below it: 0.5 s gives
  // 100 frames, where cutting off could give 99.
  engine::FrameLoop::RunFrames(static_cast<int>(std::lround(seconds / FINE_FRAME)), FINE_FRAME);
}

// Shows a tutorial and plays until its loop has started: the hand shows (it starts hidden).
void AppearAndStartTheLoop(vorn::BaseHandTutorial& tutorial) {
  // The hand's alpha above zero is the sign that the loop runs, so the hand must be hidden
  // beforehand, as BuildMoving leaves it. The wait is capped at 400 frames of 0.005 s, which is 2
  // s. A failed assertion leaves only this helper; the calling test goes on.
  tutorial.Appear();
  ASSERT_TRUE(engine::FrameLoop::RunUntil([&] { return tutorial.handImage->GetColor().a > 0; }, 400,
                                          FINE_FRAME));
}

// The swipe's or the figure eight's parts, the hand hidden as their templates make it.
template <class T>
T& BuildMoving(engine::GameObject& root) {
  T& tutorial = BuildWithHand<T>(root);
  tutorial.handImage->SetAlpha(0);
  return tutorial;
}

// Where the hand is, `at` seconds after its loop started.
struct Moment {
  float at;
  engine::Vec2 position;
};

// Plays the loop on and checks the hand at each moment, within `tolerance` units; the hand
// stays shown throughout.
void ExpectHandPath(const vorn::BaseHandTutorial& tutorial, std::initializer_list<Moment> path,
                    float tolerance) {
  // Moments count from the loop's start, not from each other, so only the difference is played:
  // 0.5 and then 1.5 run 0.5 s and 1 s. The path must therefore be in ascending order.
  float now = 0;
  for (const Moment& m : path) {
    FineSeconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    const engine::Vec2 at = tutorial.handRectTransform->AnchoredPosition();
    EXPECT_NEAR(at.x, m.position.x, tolerance);
    EXPECT_NEAR(at.y, m.position.y, tolerance);
    EXPECT_FLOAT_EQ(tutorial.handImage->GetColor().a, 1);
  }
}

// The swipe fades in from the centre, reaches rightTo in half a leg, then shuttles between
// leftTo and rightTo a leg each way, for ever, never fading out.
TEST_F(HandTutorialTest, TheSwipeLoopShuttlesBetweenItsEndsWithoutFadingOut) {
  engine::GameObject& root = engine::GameObject::Create("Swipe");
  vorn::SwipeHandTutorial& swipe = BuildMoving<vorn::SwipeHandTutorial>(root);
  // An off-centre start shows that the loop places the hand itself and does not begin from
  // wherever it was left.
  swipe.handRectTransform->SetAnchoredPosition({50, 50});
  AppearAndStartTheLoop(swipe);
  EXPECT_NEAR(swipe.handRectTransform->AnchoredPosition().x, 0, 1) << "it starts at the centre";
  // A leg takes 1 s, so after the half leg the ends alternate at 0.5, 1.5, 2.5 and 3.5 s. The last
  // moment, 6.5 s, is six legs after the first and so at rightTo again, which shows that the loop
  // keeps its rhythm.
  ExpectHandPath(swipe,
                 {{0.5f, swipe.rightTo},
                  {1.5f, swipe.leftTo},
                  {2.5f, swipe.rightTo},
                  {3.5f, swipe.leftTo},
                  {6.5f, swipe.rightTo}},
                 1);
}

// The figure eight shows the hand at once and traces x = w sin 2πt, y = h sin 4πt, one
// figure per duration, looping.
TEST_F(HandTutorialTest, TheFigureEightTracesItsCurveOncePerDurationForEver) {
  engine::GameObject& root = engine::GameObject::Create("Eight");
  vorn::EightSlideHandTutorial& eight = BuildMoving<vorn::EightSlideHandTutorial>(root);
  // With a duration of 2 s, t is half the elapsed time. At 0.25 s t is 1/8, so x is w sin 45° =
  // 0.707w and y is h sin 90° = h. At 0.5 s and 1.5 s x is at its two extremes while y crosses
  // zero. 4.25 s is two whole figures later and must match the first moment.
  eight.duration = 2;
  AppearAndStartTheLoop(eight);
  EXPECT_FLOAT_EQ(eight.handImage->GetColor().a, 1) << "shown at once";
  const engine::Vec2 size = eight.eightSize;
  // Within a frame of the curve: it moves up to 3.5 units a frame.
  ExpectHandPath(eight,
                 {{0.25f, {size.x * 0.70710678f, size.y}},
                  {0.5f, {size.x, 0}},
                  {1.5f, {-size.x, 0}},
                  {4.25f, {size.x * 0.70710678f, size.y}}},
                 4);
}

// ForceGet goes by visibility, not by whether an instance exists. The first tutorial has begun to
// appear but is not visible yet, so the second call spawns another. Once the second is visible it
// is handed out again, and the list still holds two.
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

// The early touch must neither hide the tutorial nor use up its listening, or the later touch
// would do nothing. The 3 s wait is longer than either loop length measured above, so the tutorial
// outlasts a pass. After hiding, the object is despawned, no tween is left under the hand's id and
// the ring is back at zero scale.
TEST_F(HandTutorialTest, APointerDownHidesOnlyAVisibleTutorialAndItGoesBackToThePool) {
  TapHandTutorial* tap = tutorials->ForceGet<TapHandTutorial>();
  tap->Appear();
  Touch();  // while it appears: ignored, it keeps listening
  Seconds(0.5f);
  ASSERT_TRUE(tap->IsVisible());
  Seconds(3);  // loops on
  ASSERT_TRUE(tap->IsVisible());
  Touch();
  Seconds(0.5f);
  EXPECT_FALSE(tap->IsVisible());
  EXPECT_FALSE(engine::PoolManager::IsSpawned(tap->GetGameObject()));
  EXPECT_FALSE(engine::Tweens::IsTweeningId(tap->handRectTransform.Get()));
  EXPECT_EQ(tap->tapRectTransform->GetTransform().LocalScale().x, 0) << "defaults again";
}

// The same touch is sent twice to a visible tutorial, and only the level events around it differ:
// after the unload it is ignored, after the load it hides the tutorial. The load event carries a
// null level here.
TEST_F(HandTutorialTest, BetweenALevelsUnloadAndTheNextLoadTouchesAreIgnored) {
  TapHandTutorial* tap = tutorials->ForceGet<TapHandTutorial>();
  tap->Appear();
  Seconds(0.5f);
  vorn::EventManager::Send(vorn::LevelUnloadedEvent::Create());
  Touch();
  Seconds(0.5f);
  EXPECT_TRUE(tap->IsVisible());
  vorn::EventManager::Send(vorn::LevelLoadedEvent::Create(nullptr));
  Touch();
  Seconds(0.5f);
  EXPECT_FALSE(tap->IsVisible());
}

// The capture has to exist before ForceGet so that it sees the error. Callers get null for a type
// without a template, and Hide for such a type must be harmless.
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
  // Five seconds without a touch show that the tutorial does not time out by itself.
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
  // Collects the names of the panel's active children. Comparing the whole list checks both that
  // the wanted drawing is on and that the previous one was switched off.
  auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& child : info->image->GetGameObject().Children())
      if (child->ActiveSelf()) names.push_back(child->Name());
    return names;
  };
  info->SetImage("HiddenColours");
  EXPECT_EQ(shown(), std::vector<std::string>{"HiddenColours"});
  info->SetImage("Pipes");
  EXPECT_EQ(shown(), std::vector<std::string>{"Pipes"});
  info->SetImage("merge-three");  // no drawing: the sprite alone
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(info->image->Sprite(), "merge-three");
}

}  // namespace
}  // namespace tutorialtest
