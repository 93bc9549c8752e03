/*
 * Checks how cars show feelings and hints: which face is visible, how long the emoji bubble stays,
 * and when the tutorial car asks for a swipe and completes the onboarding. The first tests put
 * single components on bare objects and step the frame loop by hand. The last one loads a small
 * board from JSON and checks that the board gives its cars the right face and puts the tutorial
 * component on the right one.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "game/core/events/OnboardingEvents.h"
#include "game/gameplay/EmojiPanel.h"
#include "game/gameplay/FaceHandler.h"
#include "game/gameplay/TutorialShower.h"
#include "game/tutorial/OnboardingSystem.h"
#include "support/GameTest.h"

using namespace vorn;

namespace {

// RunFrames counts frames, so durations below are frames divided by 60: 30 frames are half a
// second.
constexpr float FRAME = 1.0f / 60.0f;

struct SwipeRecorder {
  std::vector<std::pair<engine::Vec3, engine::Vec3>> swipes;
  void OnSwipe(const OnboardingShowSwipeEvent& e) {
    swipes.emplace_back(e.WorldPosFrom(), e.WorldPosTo());
  }
};

}  // namespace

class ExpressionsTest : public GameTest {};

TEST_F(ExpressionsTest, OnlyTheChosenFaceShowsAndAnUnknownIndexHidesThemAll) {
  engine::GameObject& car = engine::GameObject::Create("car");
  std::vector<engine::Ref<engine::GameObject>> faces;
  for (int i = 0; i < 4; ++i)
    faces.emplace_back(engine::GameObject::Create("face", &car.GetTransform()));
  FaceHandler& handler = car.AddComponent<FaceHandler>(faces);
  // Reads the active flags afresh on each call, as the faces are captured by reference.
  const auto shown = [&] {
    std::vector<bool> active;
    for (auto& face : faces) active.push_back(face->ActiveSelf());
    return active;
  };
  handler.SetFace(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
  // One index past the four faces and one below zero: both switch off the visible face and turn on
  // no other.
  handler.SetFace(7);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  handler.SetFace(-1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

// Two bumps half a second apart: the bubble starts again from nothing and is gone 1.2 s after
// the second.
TEST_F(ExpressionsTest, ASecondBumpRestartsTheBubble) {
  engine::GameObject& bubble = engine::GameObject::Create("bubble");
  EmojiPanel& panel = bubble.AddComponent<EmojiPanel>();
  // Starts hidden, so the bubble can only be active below because EnableEmojiPanel switched it on.
  bubble.SetActive(false);
  panel.EnableEmojiPanel();
  EXPECT_TRUE(bubble.ActiveSelf());
  engine::FrameLoop::RunFrames(30, FRAME);
  EXPECT_FLOAT_EQ(bubble.GetTransform().LocalScale().x, 1.0f);
  panel.EnableEmojiPanel();
  EXPECT_FLOAT_EQ(bubble.GetTransform().LocalScale().x, 0.0f);
  // By now 1.6 s have passed since the first bump. Its own end at 1.2 s would have hidden the
  // bubble already, so the active flag shows that the old run was dropped.
  engine::FrameLoop::RunFrames(66, FRAME);  // 1.1 s
  EXPECT_TRUE(bubble.ActiveSelf());
  EXPECT_GT(bubble.GetTransform().LocalScale().x, 0.0f);
  // 66 + 9 = 75 frames, which is 1.25 s after the second bump and just past the 1.2 s limit.
  engine::FrameLoop::RunFrames(9, FRAME);  // 1.25 s
  EXPECT_FALSE(bubble.ActiveSelf());
}

TEST_F(ExpressionsTest, TheHintCarAsksForASwipeAndCompletesTheOnboardingOnceItMoves) {
  SwipeRecorder recorder;
  // Registered before the TutorialShower is added, because that sends its swipe event as soon as
  // it is on the car.
  EventManager::Register<&SwipeRecorder::OnSwipe>(recorder);
  engine::GameObject& car = engine::GameObject::Create("car");
  car.GetTransform().SetPosition({2, 0, 3});
  // A yaw of 90 degrees turns the forward direction from +z to +x, so one unit ahead of (2, 0, 3)
  // is (3, 0, 3).
  car.GetTransform().SetEulerAngles({0, 90, 0});
  TutorialShower& shower = car.AddComponent<TutorialShower>();
  ASSERT_EQ(recorder.swipes.size(), 1u);
  EXPECT_NEAR(recorder.swipes[0].second.x, 3.0f, 1e-5f) << "one unit ahead along the car";
  EXPECT_NEAR(recorder.swipes[0].second.z, 3.0f, 1e-5f);

  engine::FrameLoop::RunFrames(3, FRAME);
  OnboardingSystem& onboarding = *Vorn::GetSystem<OnboardingSystem>();
  EXPECT_FALSE(onboarding.IsCompleted()) << "a car that has not moved completes nothing";
  // Even a thousandth of a unit counts as having moved.
  car.GetTransform().Translate({0, 0, 0.001f});
  engine::FrameLoop::RunFrames(1, FRAME);
  EXPECT_TRUE(onboarding.IsCompleted());
  // The component switches itself off once its work is done.
  EXPECT_FALSE(shower.Enabled());
  EventManager::Unregister<&SwipeRecorder::OnSwipe>(recorder);
}

class BoardExpressionsTest : public BoardFixture {};

TEST_F(BoardExpressionsTest, BoardCarsShowTheirColoursFaceAndTheHintCarCarriesTheTrigger) {
  Load(R"({"id": "faces", "grid": {"size": [5, 5]}, "lot": [1, 1, 3, 3], "onboarding": "b",
           "cars": [{"id": "a", "cell": [1, 1], "facing": "up", "color": "Red"},
                    {"id": "b", "cell": [2, 1], "facing": "up", "color": "Red"},
                    {"id": "c", "cell": [3, 1], "facing": "up", "color": "Red"}]})");
  engine::Transform* faces = Car("a").GetTransform().Find("Model/Face");
  ASSERT_NE(faces, nullptr);
  // The children of Face are matched by index to the values of MatchObjectType, so their order
  // must follow the enum.
  for (int i = 0; i < faces->ChildCount(); ++i)
    EXPECT_EQ(faces->GetChild(i).GetGameObject().ActiveSelf(),
              i == static_cast<int>(MatchObjectType::Red))
        << i;
  // Only "b" is named as the onboarding car in the JSON; the others must not get the component.
  EXPECT_EQ(Car("a").GetComponent<TutorialShower>(), nullptr);
  EXPECT_NE(Car("b").GetComponent<TutorialShower>(), nullptr);
}
