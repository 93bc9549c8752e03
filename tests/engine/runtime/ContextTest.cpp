/*
 * Runs whole games to show that engine state belongs to the Runtime current on a thread and not to
 * the process. Two threads play different games in lockstep and fill separate results, which are
 * read after both joins. The second test nests runtimes on one thread and follows which context is
 * current.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "engine/context/Context.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// What one game on one thread saw.
struct GameSeen {
  std::size_t objectsBefore = 0;
  std::size_t objectsAfter = 0;
  std::uint64_t frames = 0;
  float tweened = 0;
  float position = 0;
  int randomValue = 0;
};

// A small game: `cars` objects, one tween of `seconds`, `frames` frames, meeting `others` at the
// barrier between steps so that the runs really interleave.
void Play(int cars, float seconds, int frames, std::barrier<>& meet, GameSeen& out) {
  // Must come first and last the whole function: the static calls below work on the context it
  // makes current.
  const Runtime runtime;
  out.objectsBefore = Lifecycle::LiveCount();
  Random::Seed(7);
  Transform* last = nullptr;
  for (int i = 0; i < cars; ++i) {
    last = &GameObject::Create("car").GetTransform();
    last->SetPosition({static_cast<float>(i), 0, 0});
  }
  static_cast<void>(Tweens::Value(0, 10, seconds, [&out](float v) { out.tweened = v; }));
  meet.arrive_and_wait();
  for (int i = 0; i < frames; ++i) {
    FrameLoop::Step(0.05f);
    // Both threads must pass the same frame count, or the one with more frames waits here for
    // good.
    meet.arrive_and_wait();
  }
  out.objectsAfter = Lifecycle::LiveCount();
  out.frames = Time::FrameCount();
  // Needs at least one car, since last is null otherwise. Car i stands at x = i, so 3 cars give 2
  // and 5 give 4.
  out.position = last->Position().x;
  out.randomValue = Random::Range(0, 1000000);
}

}  // namespace

TEST(ContextTest, TwoGamesOnTwoThreadsShareNothing) {
  std::barrier meet(2);
  GameSeen a, b;
  std::thread first([&] { Play(3, 1.0f, 10, meet, a); });
  std::thread second([&] { Play(5, 0.25f, 10, meet, b); });
  first.join();
  second.join();

  EXPECT_EQ(a.objectsBefore, 0u);
  EXPECT_EQ(b.objectsBefore, 0u);
  EXPECT_EQ(a.frames, 10u);
  EXPECT_EQ(b.frames, 10u);
  EXPECT_FLOAT_EQ(a.position, 2);
  EXPECT_FLOAT_EQ(b.position, 4);
  EXPECT_GT(a.tweened, 0);
  EXPECT_LT(a.tweened, 10) << "half a second of a one-second tween";
  EXPECT_EQ(b.tweened, 10) << "the quarter-second tween is over";
  EXPECT_EQ(a.randomValue, b.randomValue) << "each run has its own generator";
}

TEST(ContextTest, ARuntimeIsCurrentWhileItLivesAndPutsThePreviousBack) {
  EXPECT_EQ(Context::CurrentOrNull(), nullptr);
  EXPECT_THROW(static_cast<void>(Context::Current()), NoContextError);
  {
    const Runtime outer;
    // Moves the outer count to 1, so that the inner run's 0 and the return to 1 can be told apart.
    FrameLoop::Step(0.1f);
    {
      const Runtime inner;
      EXPECT_EQ(&Context::Current(), &inner.GetContext());
      EXPECT_EQ(Time::FrameCount(), 0u) << "a fresh run";
    }
    EXPECT_EQ(&Context::Current(), &outer.GetContext());
    EXPECT_EQ(Time::FrameCount(), 1u);
  }
  EXPECT_EQ(Context::CurrentOrNull(), nullptr);
}
