/*
 * Plays finger gestures on a small level and checks which of them set a car moving. SetUp builds a
 * camera that looks straight down, three listeners that turn finger events into bus events, and
 * the InputHandler, and loads the level last. The tests aim by projecting a car's world position
 * onto the screen, then play the gesture frame by frame. The outcome is read from the car's
 * movement state and from the take-outs the fixture collects.
 */
#include <gtest/gtest.h>

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "game/core/events/InputEvents.h"
#include "game/gameplay/InputHandler.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

// Car a has free cells on all four sides, so nothing but the gesture decides whether it starts.
// Hidden c at [6, 2] is closed in by b, f, d and e at [5, 2], [7, 2], [6, 1] and [6, 3].
constexpr const char* LEVEL = R"({"id": "t", "grid": {"size": [9, 5]}, "lot": [1, 1, 7, 3],
  "cars": [{"id": "a", "cell": [2, 2], "facing": "up", "color": "Red"},
           {"id": "b", "cell": [5, 2], "facing": "up", "color": "Red"},
           {"id": "c", "cell": [6, 2], "facing": "up", "color": "Red", "hidden": true},
           {"id": "d", "cell": [6, 1], "facing": "up", "color": "Red"},
           {"id": "e", "cell": [6, 3], "facing": "up", "color": "Red"},
           {"id": "f", "cell": [7, 2], "facing": "up", "color": "Red"}]})";

}  // namespace

// Touches injected into the engine's touch library reach the cars through the bus events and
// the InputHandler, as on a phone.
class InputHandlerTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    engine::Screen::SetSize(900, 500);
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetTag("MAINCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // A half height of 2.5 on a 900 by 500 screen shows 9 by 5 world units, the size of the grid,
    // at 100 pixels a unit.
    camera->SetOrthographicSize(2.5f);
    cameraObject.GetTransform().SetPositionAndRotation({4.5f, 10, 2.5f},
                                                       engine::QuatFromEuler({90, 0, 0}));
    using vorn::EventManager;
    engine::Touch::AddListener(engine::FingerEvent::Down, [](engine::Finger& f) {
      EventManager::Send(vorn::PointerDownEvent::Create(f));
    });
    engine::Touch::AddListener(engine::FingerEvent::Update, [](engine::Finger& f) {
      EventManager::Send(vorn::PanExecutingEvent::Create(f));
    });
    engine::Touch::AddListener(engine::FingerEvent::Up, [](engine::Finger& f) {
      EventManager::Send(vorn::PointerUpEvent::Create(f));
    });
    engine::GameObject::Create("Input").AddComponent<vorn::InputHandler>();
    Load(LEVEL);
  }

  engine::Vec2 ScreenOf(const engine::Vec3& world) const {
    return engine::Vec2(camera->WorldToScreenPoint(world));
  }

  // Down at `from`, moved to `to` over a few frames, then up.
  void Swipe(const engine::Vec3& from, const engine::Vec3& to) {
    engine::Touch::InjectDown(0, ScreenOf(from));
    engine::FrameLoop::Step(FRAME);
    for (int i = 1; i <= 4; ++i) {
      // The cast keeps the division from truncating to 0 for i = 1 to 3. A one-unit swipe passes
      // 0.25, 0.5, 0.75 and 1.
      engine::Touch::InjectMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / 4)));
      // One frame per move, so the finger is seen travelling rather than jumping to the end.
      engine::FrameLoop::Step(FRAME);
    }
    engine::Touch::InjectUp(0);
    engine::FrameLoop::Step(FRAME);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(InputHandlerTest, DragAlongTheAxisStartsTheCarEitherWay) {
  vorn::Vehicle& a = Car("a");
  const engine::Vec3 at = a.GetTransform().Position();
  Swipe(at, at + engine::Vec3(0, 0, 1));
  EXPECT_NE(a.GetMovementState(), vorn::MovementState::Idle);
  ASSERT_TRUE(RunUntil([&] { return TakenOut(a); }));

  vorn::Vehicle& b = Car("b");
  const engine::Vec3 bt = b.GetTransform().Position();
  // Car b faces up but is pulled towards lower z, so it has to leave in reverse.
  Swipe(bt, bt - engine::Vec3(0, 0, 1));
  ASSERT_TRUE(RunUntil([&] { return TakenOut(b); }));
}

TEST_F(InputHandlerTest, TapsSidewaysDragsHiddenCarsAndDragsFromEmptyGroundStartNothing) {
  vorn::Vehicle& a = Car("a");
  const engine::Vec3 at = a.GetTransform().Position();
  engine::Touch::InjectDown(0, ScreenOf(at));
  engine::FrameLoop::Step(FRAME);
  engine::Touch::InjectUp(0);
  engine::FrameLoop::Step(FRAME);
  Swipe(at, at + engine::Vec3(2, 0, 0));
  // From empty ground across the car: picking happens only at the down.
  Swipe(at + engine::Vec3(0, 0, -1.2f), at + engine::Vec3(0, 0, 1));
  const engine::Vec3 ct = Car("c").GetTransform().Position();
  Swipe(ct, ct + engine::Vec3(0, 0, 1));
  // Nothing is checked between the gestures; these frames let a late start show before the final
  // state answers for all four.
  engine::FrameLoop::RunFrames(10);
  EXPECT_EQ(a.GetMovementState(), vorn::MovementState::Idle);
  EXPECT_EQ(Car("c").GetMovementState(), vorn::MovementState::Idle);
  EXPECT_TRUE(takeOuts.empty());
}
