/*
 * Checks how injected touches turn into finger events, finger records and button clicks. The
 * Inject calls only queue input; a step of the frame loop delivers it, so the tests alternate
 * between injecting and calling Frame. The fixture logs each event as a name and a finger index,
 * which lets a test compare the exact order within one frame. Other tests add listeners of their
 * own or look fingers up through Touch to check positions, ages and what lies under them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;

class TouchTest : public EngineTest {
 protected:
  // The base set-up has to run first, since the screen size and the listeners belong to the run it
  // prepares. A screen of 1000 x 2000 puts the centre at (500, 1000), where the button test aims
  // its fingers.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1000, 2000);
    const char* names[] = {"down", "update", "tap", "up"};
    const FingerEvent events[] = {FingerEvent::Down, FingerEvent::Update, FingerEvent::Tap,
                                  FingerEvent::Up};
    for (int i = 0; i < 4; ++i) {
      // Each listener keeps its own copy of the name but only a pointer to the fixture, so it must
      // not be called once the fixture is gone.
      Touch::AddListener(events[i], [this, name = std::string(names[i])](Finger& f) {
        events_.push_back(name + " " + std::to_string(f.Index()));
      });
    }
  }

  // The events of one frame.
  std::vector<std::string> Frame() {
    // Clearing first means the result holds this step's events alone, whatever earlier frames
    // logged.
    events_.clear();
    FrameLoop::Step(FRAME);
    return events_;
  }

  std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

}  // namespace

// Within a frame, downs come first, then one update for each finger, then the releases. Each
// release gives its tap, if there is one, directly before its up.
TEST_F(TouchTest, TwoFingersGetDownUpdateTapAndUpInOrder) {
  Touch::InjectDown(0, {100, 100});
  EXPECT_EQ(Frame(), (Events{"down 0", "update 0"}));
  Touch::InjectDown(1, {500, 500});
  Touch::InjectMove(0, {102, 100});
  EXPECT_EQ(Frame(), (Events{"down 1", "update 0", "update 1"}));
  EXPECT_EQ(Frame(), (Events{"update 0", "update 1"})) << "held fingers update every frame";
  Touch::InjectUp(1);
  Touch::InjectUp(0);
  EXPECT_EQ(Frame(), (Events{"update 0", "update 1", "tap 1", "up 1", "tap 0", "up 0"}))
      << "the last update comes before the releases, which go in the order of the ups";
  EXPECT_EQ(Frame(), Events{});
  EXPECT_TRUE(Touch::Fingers().empty());

  // Down and up within one frame still make a whole touch.
  Touch::InjectDown(4, {10, 10});
  Touch::InjectUp(4);
  EXPECT_EQ(Frame(), (Events{"down 4", "update 4", "tap 4", "up 4"}));
  // The same finger lifted and put down again in one frame: the new touch starts next frame.
  Touch::InjectDown(4, {10, 10});
  EXPECT_EQ(Frame(), (Events{"down 4", "update 4"}));
  Touch::InjectUp(4);
  // A frame cannot hold two touches of one finger, so this down has to wait in the queue instead
  // of being lost or merged with the old touch.
  Touch::InjectDown(4, {20, 20});
  EXPECT_EQ(Frame(), (Events{"update 4", "tap 4", "up 4"}));
  EXPECT_EQ(Frame(), (Events{"down 4", "update 4"}));
}

TEST_F(TouchTest, ATapIsAShortTouchThatStaysPut) {
  struct Case {
    const char* name;
    int heldFrames;
    std::vector<Vec2> moves;  // one per held frame, from the start
    float dpi;
    bool tap;
  };
  // The distance limit is physical, not in pixels: 30 pixels are 0.15 inch at 200 dpi, too far,
  // but 0.075 inch at 400 dpi, still a tap. For time, 13 held frames last about 0.22 s and pass,
  // while 20 last about 0.33 s and fail.
  const Case cases[] = {
      {"quick and still", 5, {}, 200, true},
      {"quick, a little wobble", 5, {{10, 5}, {-8, 0}}, 200, true},
      {"moved too far", 5, {{30, 0}}, 200, false},
      {"moved too far and back", 5, {{0, 40}, {0, 0}}, 200, false},
      {"held too long", 20, {}, 200, false},
      {"just inside the time", 13, {}, 200, true},
      {"30 pixels on a dense screen is still a tap", 5, {{30, 0}}, 400, true},
      {"20 pixels on a coarse screen is not", 5, {{20, 0}}, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetDpi(c.dpi);
    const Vec2 start{300, 300};
    Touch::InjectDown(0, start);
    Frame();
    for (int i = 0; i < c.heldFrames; ++i) {
      // Moves are offsets from the start, not from the last position, so {0, 0} brings the finger
      // back. It is still no tap then, because the farthest point counts. Once the moves run out
      // the finger rests where it is.
      if (i < static_cast<int>(c.moves.size())) Touch::InjectMove(0, start + c.moves[i]);
      Frame();
    }
    Touch::InjectUp(0);
    // This release also ends the touch, which lets the next case put finger 0 down again without a
    // restart.
    const Events released = Frame();
    EXPECT_EQ(released,
              c.tap ? (Events{"update 0", "tap 0", "up 0"}) : (Events{"update 0", "up 0"}));
  }
}

TEST_F(TouchTest, TheFingerRecordTracksPositionsAgeAndRays) {
  Finger* seen = nullptr;
  // Sets the pointer again on each update. After the release frame the finger can no longer be
  // found, so the test stops using it there.
  Touch::AddListener(FingerEvent::Update, [&](Finger& f) { seen = &f; });
  Touch::InjectDown(2, {100, 200});
  Frame();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->StartScreenPosition(), (Vec2{100, 200}));
  EXPECT_EQ(seen->ScreenDelta(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(seen->Age(), 0);
  EXPECT_EQ(Touch::FindFinger(2), seen);

  Touch::InjectMove(2, {130, 180});
  Frame();
  Touch::InjectMove(2, {150, 170});
  Frame();
  EXPECT_EQ(seen->ScreenPosition(), (Vec2{150, 170}));
  // The last position is the one from the frame before, not the start: (150, 170) - (130, 180) =
  // (20, -10).
  EXPECT_EQ(seen->LastScreenPosition(), (Vec2{130, 180}));
  EXPECT_EQ(seen->ScreenDelta(), (Vec2{20, -10}));
  // The age is 0 in the frame of the down and grows by one frame with each step after it.
  EXPECT_NEAR(seen->Age(), 2 * FRAME, 1e-6f);
  // The farthest point is the current one, 50 across and 30 down from the start, about 58.3
  // pixels.
  EXPECT_NEAR(seen->MaxDistanceFromStart(), std::sqrt(50.0f * 50 + 30 * 30), 1e-3f);

  // Real time: a slowed game does not make a touch younger.
  Time::SetTimeScale(0.1f);
  Frame();
  // Scaled time would have added only a tenth of a frame.
  EXPECT_NEAR(seen->Age(), 3 * FRAME, 1e-6f);

  GameObject& cameraObject = GameObject::Create("main camera");
  cameraObject.GetTransform().SetPosition({0, 30, -20});
  cameraObject.GetTransform().SetEulerAngles({55, 0, 0});
  const Camera& camera = cameraObject.AddComponent<Camera>();
  const Ray ray = seen->GetRay(camera);
  const Ray expected = camera.ScreenPointToRay({150, 170, 0});
  EXPECT_EQ(ray.origin, expected.origin);
  EXPECT_EQ(ray.direction, expected.direction);

  // A release can carry its own position, which the record takes over before the up listeners run.
  // The listener below is added in time, as nothing is delivered until the next frame.
  Touch::InjectUp(2, {160, 170});
  Touch::AddListener(FingerEvent::Up, [&](Finger& f) {
    EXPECT_TRUE(f.Up());
    EXPECT_FALSE(f.Tapped()) << "it was down for longer than a tap";
    EXPECT_EQ(f.ScreenPosition(), (Vec2{160, 170}));
  });
  Frame();
  EXPECT_EQ(Touch::FindFinger(2), nullptr);
}

TEST_F(TouchTest, FingersOnTheUiAreMarkedAndPressItsButtons) {
  RectTransform& canvas = RectTransform::Create("canvas");
  canvas.GetGameObject().AddComponent<Canvas>();
  RectTransform& play = RectTransform::Create("play", &canvas.GetTransform());
  play.SetSizeDelta({200, 100});  // centred: 400..600 x 950..1050
  play.GetGameObject().AddComponent<Image>();
  int clicks = 0;
  play.GetGameObject().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });

  std::vector<bool> startedOverGui;
  Touch::AddListener(FingerEvent::Down,
                     [&](Finger& f) { startedOverGui.push_back(f.StartedOverGui()); });
  // Finger 0 lands in the middle of the button and finger 1 well outside it.
  Touch::InjectDown(0, {500, 1000});
  Touch::InjectDown(1, {500, 300});
  Frame();
  EXPECT_EQ(startedOverGui, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Touch::FindFinger(0)->IsOverGui());
  Touch::InjectMove(1, {500, 1000});
  Frame();
  EXPECT_TRUE(Touch::FindFinger(1)->IsOverGui());
  // Whether a touch started over the UI is settled when it goes down; sliding onto a button later
  // changes only IsOverGui.
  EXPECT_FALSE(Touch::FindFinger(1)->StartedOverGui());

  Touch::InjectUp(1);
  Frame();
  EXPECT_EQ(clicks, 0) << "finger 1 went down off the button";
  Touch::InjectUp(0);
  Frame();
  // A click needs both the down and the up of the same finger on the button.
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, ListenersCanBeRemovedAndBadEventsAreDropped) {
  int downs = 0;
  const int id = Touch::AddListener(FingerEvent::Down, [&](Finger&) { ++downs; });
  // Moves and ups of a finger that is not down are dropped without an event.
  Touch::InjectMove(7, {1, 1});  // never went down
  Touch::InjectUp(7);
  EXPECT_EQ(Frame(), Events{});
  Touch::InjectDown(0, {1, 1});
  Touch::InjectDown(0, {9, 9});  // already down
  Frame();
  EXPECT_EQ(downs, 1);
  // The second down is ignored completely: it sends no event and does not move the finger either.
  EXPECT_EQ(Touch::FindFinger(0)->ScreenPosition(), (Vec2{1, 1}));
  Touch::RemoveListener(id);
  Touch::InjectDown(1, {1, 1});
  Frame();
  EXPECT_EQ(downs, 1);
  // Removing a listener stops only the calls to it; finger 1 is tracked all the same.
  EXPECT_EQ(Touch::Fingers().size(), 2u);
  // A restart drops the touches still held, without sending their ups to the log.
  Restart();
  EXPECT_TRUE(Touch::Fingers().empty());
  EXPECT_EQ(Frame(), Events{}) << "a new run forgets the listeners too";
}
