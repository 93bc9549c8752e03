/*
 * Checks how SDL mouse and touch events become fingers with an index and a position in drawable
 * pixels, measured from the bottom left. Tests build raw events, pass them to the input object and
 * then update Touch, whose listeners record each finger going down or up. The left button is
 * finger 0, and touches are numbered from 1, so the two never collide.
 */
#include "engine/sdl/PointerInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Touch.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// SDL events are a union, so the type decides which member is filled; motion events ignore the
// button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
  }
  return event;
}

// Touch coordinates are fractions of the window, with y growing downwards.
SDL_Event Touching(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

struct Seen {
  int index;
  Vec2 at;
};

class PointerInputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Touch::AddListener(FingerEvent::Down, [this](Finger& f) {
      downs.push_back({f.Index(), f.ScreenPosition()});
    });
    Touch::AddListener(FingerEvent::Up, [this](Finger& f) {
      ups.push_back({f.Index(), f.ScreenPosition()});
    });
    // The first size is in window units and the second in drawable pixels; they are equal here, so
    // the scale is 1.
    input.SetWindowSize({540, 960}, {540, 960});
  }
  void Send(const SDL_Event& event) {
    EXPECT_TRUE(input.Handle(event));
    // Handle only takes the event in; the listeners hear of it once Touch is updated.
    Touch::Update();
  }

  PointerInput input;
  std::vector<Seen> downs, ups;
};

TEST_F(PointerInputTest, TheLeftButtonIsFingerZeroInBottomLeftPixels) {
  Send(Mouse(SDL_MOUSEMOTION, 5, 5));  // no button: no finger
  EXPECT_TRUE(Touch::Fingers().empty());
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].index, 0);
  EXPECT_EQ(downs[0].at, Vec2(0.5f, 959.5f));  // the top-left pixel's centre
  Send(Mouse(SDL_MOUSEMOTION, 100, 900));
  ASSERT_NE(Touch::FindFinger(0), nullptr);
  // Half a pixel is added to reach the centre and y is flipped: 100 + 0.5 = 100.5 and 960 - 900.5
  // = 59.5.
  EXPECT_EQ(Touch::FindFinger(0)->ScreenPosition(), Vec2(100.5f, 59.5f));
  Send(Mouse(SDL_MOUSEBUTTONUP, 539, 959));
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].at, Vec2(539.5f, 0.5f));
  EXPECT_TRUE(Touch::Fingers().empty());
}

TEST_F(PointerInputTest, OtherButtonsAndTouchesSeenAsAMouseMakeNoFinger) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  // SDL can also report a touch as a mouse press under this id. Making a finger from it would
  // count the same touch twice.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(downs.empty());
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_FALSE(input.Handle(other));
}

TEST_F(PointerInputTest, HighDensityWindowsReportDrawablePixels) {
  input.SetWindowSize({270, 480}, {540, 960});
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 470));
  ASSERT_EQ(downs.size(), 1u);
  // The drawable is twice the window size, so x is 10.5 * 2 = 21 and y is 960 - 470.5 * 2 = 19.
  EXPECT_EQ(downs[0].at, Vec2(21, 19));
}

TEST_F(PointerInputTest, TouchFingersTakeTheLowestFreeIndexFromOne) {
  Send(Touching(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
  Send(Touching(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_EQ(downs[0].index, 1);
  // A quarter of 540 is 135, and a quarter down from the top of 960 leaves 720.
  EXPECT_EQ(downs[0].at, Vec2(135, 720));
  EXPECT_EQ(downs[1].index, 2);
  EXPECT_EQ(downs[1].at, Vec2(270, 0));
  EXPECT_EQ(downs[2].index, 0);

  Send(Touching(SDL_FINGERMOTION, 7001, 0.5f, 0.5f));
  EXPECT_EQ(Touch::FindFinger(1)->ScreenPosition(), Vec2(270, 480));
  Send(Touching(SDL_FINGERUP, 7001, 0.5f, 0.5f));
  Send(Touching(SDL_FINGERUP, 7001, 0.5f, 0.5f));  // a second up for the same touch is dropped
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].index, 1);
  Send(Touching(SDL_FINGERDOWN, 99, 2.0f, -1.0f));  // outside the window: clamped to its edge
  // Index 1 was freed by the lifted touch while the other touch still holds 2, so the new one
  // takes 1.
  EXPECT_EQ(downs.back().index, 1);
  // The position (2, -1) is clamped to (1, 0), the top right corner, which the flip turns into y =
  // 960.
  EXPECT_EQ(downs.back().at, Vec2(540, 960));
}

TEST_F(PointerInputTest, ReleaseAllLiftsEveryFingerWhereItIs) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Touching(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  // Both fingers are lifted without any release event from SDL, so a late release must not produce
  // a second up.
  input.ReleaseAll();
  Touch::Update();
  EXPECT_EQ(ups.size(), 2u);
  EXPECT_TRUE(Touch::Fingers().empty());
  // The mouse button's later release finds no finger to lift.
  Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
  EXPECT_EQ(ups.size(), 2u);
}

}  // namespace
}  // namespace engine
