/*
 * Steps flights of currency icons frame by frame and checks them at chosen moments: waiting at the
 * start, scattering, on the way, and landed. MoveFromTo creates the icons under a given parent,
 * and the frame loop then moves them, destroys them on arrival and reports completion once. Times
 * passed to RunTo are absolute within a test, so its calls must go forward.
 */
#include "game/economy/CurrencyParticleFlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

namespace {

constexpr float FRAME = 0.01f;

class CurrencyParticleFlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::RectTransform& root = engine::RectTransform::Create("Canvas");
    root.GetGameObject().AddComponent<engine::Canvas>();
    canvas = &root.GetTransform();
    target = &engine::RectTransform::Create("Counter", canvas);
    target->GetTransform().SetPosition({400, 300, 0});
    source = &engine::RectTransform::Create("Source", canvas);
    source->GetTransform().SetPosition({100, 50, 0});
    // Gives the source something to move past: it starts at index 1 and has to end at 2.
    engine::RectTransform::Create("Sibling", canvas);
  }

  // Filters by object name, so images that belong to other objects are not counted as icons.
  static std::vector<engine::Image*> Icons() {
    std::vector<engine::Image*> icons;
    for (engine::Image* image : engine::SceneManager::FindObjectsOfType<engine::Image>())
      if (image->GetGameObject().Name() == "CurrencyParticle") icons.push_back(image);
    return icons;
  }

  // Runs until `seconds` of game time have passed since the flight started.
  void RunTo(float seconds) {
    // Half a frame of slack absorbs the rounding error of the summed frame times. RunTo(0.29f)
    // makes 29 steps, and a following RunTo(0.5f) makes 21 more.
    while (elapsed + FRAME / 2 < seconds) {
      engine::FrameLoop::Step(FRAME);
      elapsed += FRAME;
    }
  }

  engine::Transform* canvas = nullptr;
  engine::RectTransform* target = nullptr;
  engine::RectTransform* source = nullptr;
  float elapsed = 0;
};

TEST_F(CurrencyParticleFlowTest, IconsAppearWaitFlyLandAndPunchTheTarget) {
  std::optional<double> received;
  int completions = 0;
  // A flight of 0.7 seconds with icons at scale 1.5, no scatter, ten icons and an amount of 25
  // that the callback gets back.
  vorn::CurrencyParticleFlow(0.7f, 1.5f, 0, 10, 25.0)
      .MoveFromTo("coin", *source, *target, *canvas, [&](std::optional<double> amount) {
        received = amount;
        ++completions;
      });

  EXPECT_EQ(source->GetTransform().SiblingIndex(), 2) << "the start goes last among siblings";
  std::vector<engine::Image*> icons = Icons();
  ASSERT_EQ(icons.size(), 10u);
  for (engine::Image* icon : icons) {
    EXPECT_EQ(icon->Sprite(), "coin");
    EXPECT_FALSE(icon->RaycastTarget());
    EXPECT_EQ(icon->GetTransform().Parent(), canvas);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.5f);
  }

  // No scatter: the icons sit at the start through the appearance and the scatter hop.
  RunTo(0.29f);
  for (engine::Image* icon : Icons()) {
    EXPECT_NEAR(icon->GetTransform().Position().x, 100, 1e-3);
    EXPECT_NEAR(icon->GetTransform().Position().y, 50, 1e-3);
  }
  RunTo(0.5f);
  const engine::Vec3 halfway = Icons().front()->GetTransform().Position();
  // Just the range between start and target is checked, so the test doesn't depend on the easing
  // curve.
  EXPECT_GT(halfway.x, 100);
  EXPECT_LT(halfway.x, 400);
  EXPECT_EQ(completions, 0);

  RunTo(0.72f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(received, std::optional<double>(25.0));
  EXPECT_TRUE(Icons().empty()) << "every icon is destroyed on arrival";
  EXPECT_NE(target->GetTransform().LocalScale().x, 1.0f) << "the target punches";

  // Well after the landing, to see that the punch has returned to the original scale and that
  // completion was not reported again.
  RunTo(1.2f);
  EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(CurrencyParticleFlowTest, ScatterStaysWithinItsReachAndWorldPointsStart) {
  // Without cameras the board point is taken as it is.
  vorn::CurrencyParticleFlow(1.0f, 1, 0.5f, 20)
      .MoveFromTo("star", engine::Vec3(200, 200, 0), *target, *canvas);
  RunTo(0.09f);
  // At 0.09 seconds the icons are still appearing, so none has left the start point.
  for (engine::Image* icon : Icons()) EXPECT_NEAR(icon->GetTransform().Position().x, 200, 1e-3);
  RunTo(0.29f);
  // The bounds below would also hold for icons that never moved, so at least one has to be off the
  // start.
  bool moved = false;
  for (engine::Image* icon : Icons()) {
    const engine::Vec3 p = icon->GetTransform().Position();
    // The canvas's plane distance is 100, capped at 50: at most 0.5 * 50 off on each axis.
    EXPECT_LE(std::abs(p.x - 200), 25.001f);
    EXPECT_LE(std::abs(p.y - 200), 25.001f);
    moved = moved || p.x != 200 || p.y != 200;
  }
  EXPECT_TRUE(moved);
  RunTo(1.01f);
  EXPECT_TRUE(Icons().empty());
}

TEST_F(CurrencyParticleFlowTest, ParentGoneMidFlightStillCompletes) {
  // Parents the icons to an object that can be destroyed without taking the canvas, source or
  // target with it.
  engine::Transform& holder = engine::GameObject::Create("Holder", canvas).GetTransform();
  int completions = 0;
  vorn::CurrencyParticleFlow(0.7f, 1, 0, 3)
      .MoveFromTo("coin", *source, *target, holder, [&](std::optional<double> amount) {
        // No amount was passed to the flow, so the callback gets an empty optional rather than
        // zero.
        EXPECT_FALSE(amount.has_value());
        ++completions;
      });
  RunTo(0.2f);
  engine::Object::Destroy(&holder.GetGameObject());
  RunTo(0.75f);
  // The icons went with their parent at about 0.2 seconds, so completion must not depend on any of
  // them arriving.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Icons().empty());
}

}  // namespace
