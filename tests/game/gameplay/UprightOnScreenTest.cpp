/*
 * Builds a chain of three transforms, car over model over glyph, with the component under test on
 * the glyph, and checks that the glyph's forward axis points along world +z again one frame after
 * a disturbance. SetUp already steps one frame, so a test starts from a corrected pose. One test
 * disturbs the chain step by step; the other makes sure a chain at rest is not written to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/UprightOnScreen.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::QuatFromEuler;
using engine::Transform;

// Compares only the forward axis, so a roll about it would pass. The step name tells which change
// a failure belongs to.
void ExpectFacingUp(const Transform& glyph, const char* step) {
  const engine::Vec3 forward = glyph.Forward();
  EXPECT_NEAR(forward.x, 0, 1e-4f) << step;
  EXPECT_NEAR(forward.y, 0, 1e-4f) << step;
  EXPECT_NEAR(forward.z, 1, 1e-4f) << step;
}

class UprightOnScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = &GameObject::Create("car").GetTransform();
    model = &GameObject::Create("model", car).GetTransform();
    glyph = &GameObject::Create("glyph", model).GetTransform();
    glyph->GetGameObject().AddComponent<vorn::UprightOnScreen>();
    engine::FrameLoop::Step(1.0f / 60);
  }
  Transform* car = nullptr;
  Transform* model = nullptr;
  Transform* glyph = nullptr;
};

// Each change is followed by one frame; the glyph must face up the screen again after it.
TEST_F(UprightOnScreenTest, TheGlyphTurnsBackAfterAnyChangeUpItsChain) {
  Transform& elsewhere = GameObject::Create("elsewhere").GetTransform();
  elsewhere.SetRotation(QuatFromEuler({0, -70, 0}));
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  // The steps build on each other: with the car at 90 and the model at local 30, the glyph's
  // parent is at 120 before the car goes on to 200. The last step relies on the one before it
  // having moved the glyph under elsewhere.
  const std::vector<Step> steps{
      {"car turned",
       [&] {
         car->SetRotation(QuatFromEuler({0, 90, 0}));
       }},
      {"model turned on the car",
       [&] {
         model->SetLocalRotation(QuatFromEuler({0, 30, 0}));
       }},
      {"car turned again",
       [&] {
         car->SetRotation(QuatFromEuler({0, 200, 0}));
       }},
      {"glyph turned by someone else",
       [&] {
         glyph->SetRotation(QuatFromEuler({0, 45, 0}));
       }},
      {"moved under another parent", [&] { glyph->SetParent(&elsewhere, false); }},
      {"reactivated",
       [&] {
         // No frame runs between these three lines, so the new parent turns from -70 to 10 while
         // the glyph is inactive and the correction has to come in the first frame after
         // reactivation.
         glyph->GetGameObject().SetActive(false);
         elsewhere.SetRotation(QuatFromEuler({0, 10, 0}));
         glyph->GetGameObject().SetActive(true);
       }},
  };
  ExpectFacingUp(*glyph, "as built");
  for (const Step& step : steps) {
    step.change();
    engine::FrameLoop::Step(1.0f / 60);
    ExpectFacingUp(*glyph, step.name);
  }
}

// A glyph that is turned every frame all the same would make every cache of world poses below it
// stale each frame.
TEST_F(UprightOnScreenTest, AStillCarLeavesItsGlyphsPoseUntouched) {
  car->SetRotation(QuatFromEuler({0, 90, 0}));
  engine::FrameLoop::Step(1.0f / 60);
  // Taken after the frame that answers the car's turn; taken earlier, that rightful correction
  // would change the stamp.
  const std::uint64_t stamp = glyph->PoseStamp();
  engine::FrameLoop::RunFrames(3, 1.0f / 60);
  EXPECT_EQ(glyph->PoseStamp(), stamp);
  ExpectFacingUp(*glyph, "still");
}

}  // namespace
