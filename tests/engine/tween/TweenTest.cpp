/*
 * Checks single tweens: start values, loops, killing, targets and ids, reused handles, update
 * order, time scaling and exact end values. Tests create tweens through Tweens, step them with the
 * fixture's Frames or, where the time scale matters, with FrameLoop, and watch captured variables,
 * transforms and callback logs. A Tween is a handle to a slot with a generation number, so several
 * tests check that a handle whose tween is gone does nothing. Callbacks capture locals by
 * reference, so tweens using them must not be updated once those locals are gone.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"

using namespace engine;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
  Transform& t = NewTransform("t");
  const Tween move = Tweens::Move(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  Frames(8);
  EXPECT_EQ(t.Position(), Vec3(0, 0, 0));
  t.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  // Eight frames use up the rest of the delay and 16 cover half of the 0.5 s, so the tween is
  // halfway from 2 to 4.
  Frames(8 + 16);
  ExpectVecNear(t.Position(), {3, 0, 0});
  Frames(16);
  EXPECT_EQ(t.Position(), Vec3(4, 0, 0));
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(move.IsComplete());
}

TEST_F(TweenTest, GenericToReadsAndWritesThroughTheAccessors) {
  Vec2 anchored{10, 0};
  Tweens::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(0, 20), 0.25f)
      .SetEase(Ease::Linear);
  float seen = -1;
  Tweens::Value(1, 0, 0.25f, [&seen](float v) { seen = v; }).SetEase(Ease::Linear);
  Frames(8);
  // The getter supplied (10, 0) as the start, so halfway to (0, 20) is (5, 10).
  EXPECT_EQ(anchored, Vec2(5, 10));
  EXPECT_FLOAT_EQ(seen, 0.5f);
  Frames(8);
  EXPECT_EQ(anchored, Vec2(0, 20));
  EXPECT_EQ(seen, 0.0f);
}

// Expected values at 0.25, 0.5 and 1 s with loops of 0.5 s, then after the last loop; a negative
// loop count means endless.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float atHalfLoop, atTurn, atOne, atEnd;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAtTheTurningPoints) {
  const LoopCase& p = GetParam();
  float v = -1;
  int completions = 0;
  const Tween tween = Tweens::Value(0, 1, 0.5f, [&v](float x) { v = x; })
                          .SetEase(Ease::Linear)
                          .SetLoops(p.loops, p.type)
                          .OnComplete([&completions] { ++completions; });
  Frames(16);
  EXPECT_FLOAT_EQ(v, p.atHalfLoop);
  Frames(16);  // 0.5: end of the first loop
  EXPECT_FLOAT_EQ(v, p.atTurn);
  Frames(32);  // 1.0: end of the second loop
  EXPECT_FLOAT_EQ(v, p.atOne);
  // Four more seconds: three loops need only 1.5 s in all, so just the endless case can still be
  // running.
  Frames(64 * 4);
  EXPECT_EQ(completions, p.loops < 0 ? 0 : 1);
  EXPECT_EQ(tween.IsActive(), p.loops < 0);
  // An endless tween has no end value, so its `atEnd` is not compared.
  if (p.loops > 0) {
    EXPECT_EQ(v, p.atEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"restart3", LoopType::Restart, 3, 0.5f, 1, 1, 1},
                      LoopCase{"yoyo2", LoopType::Yoyo, 2, 0.5f, 1, 0, 0},
                      LoopCase{"yoyo3", LoopType::Yoyo, 3, 0.5f, 1, 0, 1},
                      LoopCase{"yoyoForever", LoopType::Yoyo, -1, 0.5f, 1, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

// What Kill should leave behind: the value, and the callbacks in the order they ran.
struct KillCase {
  const char* name;
  bool complete;
  float value;
  std::vector<std::string> log;
};

class KillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, KillWithOrWithoutCompleting) {
  const KillCase& p = GetParam();
  float v = 0;
  std::vector<std::string> log;
  const Tween tween = Tweens::Value(0, 8, 1, [&v](float x) { v = x; })
                          .SetEase(Ease::Linear)
                          .OnComplete([&log] { log.push_back("complete"); })
                          .OnKill([&log] { log.push_back("kill"); });
  Frames(16);
  // A quarter of the way to 8. Kill(false) freezes this 2, while Kill(true) jumps to 8 and reports
  // completion before the kill.
  ASSERT_FLOAT_EQ(v, 2);
  tween.Kill(p.complete);
  EXPECT_FLOAT_EQ(v, p.value);
  EXPECT_EQ(log, p.log);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tween.IsComplete(), p.complete);
  // Another full second would bring a tween that was still alive to its end and change the value
  // or the log.
  Frames(64);
  EXPECT_FLOAT_EQ(v, p.value);
  EXPECT_EQ(log, p.log);
}

INSTANTIATE_TEST_SUITE_P(Kill, KillTest,
                         ::testing::Values(KillCase{"stop", false, 2, {"kill"}},
                                           KillCase{"complete", true, 8, {"complete", "kill"}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(TweenTest, CompletingASequenceRunsOnlyItsPendingCallbacksInTimeOrder) {
  std::vector<std::string> log;
  auto note = [&log](std::string s) { return [&log, s] { log.push_back(s); }; };
  Transform& t = NewTransform("t");
  Sequence s = Tweens::CreateSequence();
  // This callback stretches the sequence to 0.1, so the appended move runs from 0.1 to 0.6. That
  // puts its completion between the callbacks at 0.25 and 0.75.
  s.InsertCallback(0.1f, note("0.1"))
      .Append(Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete(note("move done")))
      .InsertCallback(0.75f, note("0.75"))
      .InsertCallback(0.25f, note("0.25"))
      .OnComplete(note("sequence done"));
  Frames(12);  // 0.1875
  EXPECT_EQ(log, (std::vector<std::string>{"0.1"}));
  // Completing runs what is still ahead in time order and does not repeat "0.1", which has already
  // run.
  s.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"0.1", "0.25", "move done", "0.75", "sequence done"}));
  EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, KillFromInsideACallbackTakesEffectAfterIt) {
  float a = 0, b = 0;
  int bUpdatesAfterKill = 0;
  bool killed = false;
  // Declared empty so that the callback of `ta` can refer to it by reference; it gets its tween
  // below.
  Tween tb;
  const Tween ta = Tweens::Value(0, 1, 1, [&a](float x) { a = x; }).SetEase(Ease::Linear);
  tb = Tweens::Value(0, 1, 1, [&b](float x) { b = x; }).SetEase(Ease::Linear).OnUpdate([&] {
    if (killed) ++bUpdatesAfterKill;
  });
  ta.OnUpdate([&] {
    if (a >= 0.25f && !killed) {
      killed = true;
      ta.Kill();
      // Both handles turn inactive at once, but the completing jump of `tb` waits until the
      // running update is over.
      tb.Kill(true);
      EXPECT_FALSE(ta.IsActive());
      EXPECT_FALSE(tb.IsActive());
      // `ta` was created first and updates first, so `b` is one frame behind: 15/64 while `a` is
      // 16/64.
      EXPECT_FLOAT_EQ(b, 0.234375f);  // not completed under the running callback
    }
  });
  Frames(32);
  EXPECT_TRUE(killed);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(b, 1.0f);               // completed once the update was over
  EXPECT_EQ(bUpdatesAfterKill, 1);  // the completing step only
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ASequenceKilledByItsOwnCallbackRunsNothingAfterIt) {
  std::vector<std::string> log;
  Sequence s = Tweens::CreateSequence();
  s.InsertCallback(0.25f,
                   [&] {
                     log.push_back("first");
                     // Stops the rest of the timeline even though the 1 s frame covers it,
                     // including the callback at the same moment. OnKill still runs, but
                     // OnComplete does not.
                     s.Kill();
                   })
      .InsertCallback(0.25f, [&log] { log.push_back("same moment"); })
      .InsertCallback(0.5f, [&log] { log.push_back("later"); })
      .OnComplete([&log] { log.push_back("complete"); })
      .OnKill([&log] { log.push_back("kill"); });
  Frames(1, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "kill"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndById) {
  Transform& car = NewTransform("car");
  Transform& other = NewTransform("other");
  int completions = 0;
  auto count = [&completions] { ++completions; };
  Tweens::Move(car, {1, 0, 0}, 1).OnComplete(count);
  Tweens::Scale(car, 2, 1).OnComplete(count);
  Tweens::Move(other, {1, 0, 0}, 1).OnComplete(count);
  // Only the address of this variable serves as an id; its value does not matter.
  int owner = 0;
  Tweens::Value(0, 1, 1, nullptr).SetId(&owner).OnComplete(count);
  Tweens::Value(0, 1, 1, nullptr).SetId(42).OnComplete(count);
  Tweens::Value(0, 1, 1, nullptr).SetId(42).OnComplete(count);
  Frames(1);
  EXPECT_TRUE(Tweens::IsTweening(&car));

  // Kill by target returns how many tweens it stopped. With `true` the move and the scale both
  // jump to their ends and report completion.
  EXPECT_EQ(Tweens::Kill(&car, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(car.Position(), Vec3(1, 0, 0));
  EXPECT_EQ(car.LocalScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(Tweens::IsTweening(&car));
  EXPECT_TRUE(Tweens::IsTweening(&other));

  EXPECT_EQ(Tweens::KillById(42), 2);
  // Killing by id without completing leaves the count at 2.
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(Tweens::IsTweeningId(&owner));
  EXPECT_EQ(Tweens::KillById(&owner), 1);
  EXPECT_EQ(Tweens::KillById(42), 0);
  // The move of `other` is the one left.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeCallsAndUnscaledTweensRunWhileTimeIsStopped) {
  Transform& scaled = NewTransform("scaled");
  Transform& unscaled = NewTransform("unscaled");
  Tweens::Move(scaled, {1, 0, 0}, 0.5f);
  Tweens::Move(unscaled, {1, 0, 0}, 0.5f).SetUpdate(true);
  int real = 0, game = 0;
  Tweens::DelayedCall(1, [&real] { ++real; });
  // The final `false` makes this call follow scaled time; the call above leaves it out and runs on
  // real time.
  Tweens::DelayedCall(
      1, [&game] { ++game; }, false);
  Time::SetTimeScale(0);
  FrameLoop::RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(scaled.Position(), Vec3(0, 0, 0));
  EXPECT_GT(unscaled.Position().x, 0.5f);
  EXPECT_EQ(real, 0);
  // Together 61 frames, one more than a second needs, so that rounding in the summed steps cannot
  // leave the call pending.
  FrameLoop::RunFrames(31, 1.0f / 60.0f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(unscaled.Position(), Vec3(1, 0, 0));
  Time::SetTimeScale(1);
  // Game time stood still until now, so the scaled call needs its own full second plus the spare
  // frame.
  FrameLoop::RunFrames(61, 1.0f / 60.0f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled.Position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, PunchAndShakeEndExactlyAtTheStart) {
  // Values such as 0.3 and 1.1 have no exact float form, so adding an offset and taking it away
  // again could leave a trace that the exact comparisons below would catch.
  Transform& icon = NewTransform("icon", {0.3f, -1.7f, 2.1f});
  icon.SetLocalScale({0.7f, 1.1f, 1.3f});
  const Vec3 startScale = icon.LocalScale();
  const Vec3 startPosition = icon.LocalPosition();
  float largest = 0;
  Tweens::PunchScale(icon, Vec3(1.25f), 0.3f, 4, 1).OnUpdate([&] {
    largest = std::max(largest, icon.LocalScale().x - startScale.x);
  });
  float farthest = 0;
  Tweens::ShakePosition(icon, 1, 0.25f, 25, 90, true).OnUpdate([&] {
    farthest = std::max(farthest, glm::length(icon.LocalPosition() - startPosition));
  });
  // About 1.17 s, past the end of both the 0.3 s punch and the 1 s shake.
  Frames(70, 1.0f / 60.0f);
  EXPECT_GT(largest, 0.5f);
  EXPECT_LE(largest, 1.25f);
  EXPECT_GT(farthest, 0.1f);
  // The shake stays within its strength of 0.25, apart from rounding.
  EXPECT_LE(farthest, 0.25f + 1e-5f);
  EXPECT_EQ(icon.LocalScale(), startScale);
  EXPECT_EQ(icon.LocalPosition(), startPosition);

  // Completing a shake half-way also puts the start back.
  const Tween shake = Tweens::ShakePosition(icon, 1, 0.5f);
  // About 0.28 s into a shake of 1 s, so the icon is off its place when Complete is called.
  Frames(17, 1.0f / 60.0f);
  EXPECT_NE(icon.LocalPosition(), startPosition);
  shake.Complete();
  EXPECT_EQ(icon.LocalPosition(), startPosition);
}

TEST_F(TweenTest, RotationFollowsACurveThatReturns) {
  Transform& model = NewTransform("model");
  // Rises from 0 to 1 at half time and falls back to 0.
  const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  Tweens::Rotate(model, Vec3(10, 0, 0), 0.25f).SetEase(bump);
  Frames(8);  // top of the curve: the full tilt
  ExpectVecNear(model.EulerAngles(), {10, 0, 0}, 1e-3f);
  Frames(8);
  // The curve decides the end: it gives 0 at time 1, so the tween finishes on its start rotation
  // and not on the 10 degree target.
  EXPECT_EQ(model.Rotation(), QUAT_IDENTITY);

  Tweens::Rotate(model, QuatFromEuler({0, 90, 0}), 0.25f).SetEase(Ease::Linear);
  Frames(8);
  ExpectVecNear(model.EulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetStopsWithoutTouchingIt) {
  GameObject& car = GameObject::Create("car");
  Transform& t = car.GetTransform();
  int calls = 0;
  auto count = [&calls] { ++calls; };
  // One counter serves all three callbacks, so a call to any of them after the destruction would
  // show.
  const Tween move = Tweens::Move(t, {1, 0, 0}, 1).OnUpdate(count).OnComplete(count).OnKill(count);
  // A generic tween guarded by its target: the setter would touch freed memory otherwise.
  Tweens::To([&t] { return t.LocalScale().x; }, [&t](float s) { t.SetLocalScale(Vec3(s)); }, 3.0f,
             1)
      .SetTarget(&t);
  Transform& survivor = NewTransform("survivor");
  bool sequenceDone = false;
  Sequence s = Tweens::CreateSequence();
  // One child loses its target and the other does not; the sequence must still play the survivor
  // and complete.
  s.Append(Tweens::Scale(t, 2, 0.5f)).Join(Tweens::Move(survivor, {0, 1, 0}, 0.5f));
  s.OnComplete([&sequenceDone] { sequenceDone = true; });
  Frames(2);
  const int before = calls;
  // From here `t` refers to a destroyed object and must not be used again in this test.
  Object::DestroyImmediate(&car);
  Frames(64);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(move.IsActive());
  // Losing the target ends the tween without counting as completion, and OnKill stays silent too.
  EXPECT_FALSE(move.IsComplete());
  EXPECT_TRUE(sequenceDone);
  EXPECT_EQ(survivor.Position(), Vec3(0, 1, 0));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AHandleToAKilledTweenIsInertEvenAfterItsSlotIsReused) {
  float v = 0;
  const Tween old = Tweens::Value(0, 1, 1, [&v](float x) { v = x; });
  old.Kill();
  // The freed slot goes to the next tween; the old handle must not reach it.
  const Tween fresh = Tweens::Value(0, 1, 0.5f, [&v](float x) { v = x; }).SetEase(Ease::Linear);
  // The test has a point only if the slot really was reused, hence the assertion; the generation
  // is what tells the two handles apart.
  ASSERT_EQ(fresh.Index(), old.Index());
  EXPECT_NE(fresh.Generation(), old.Generation());
  // None of these may reach `fresh`: a delay of 3 s or the InBack ease would spoil the 0.5
  // expected below.
  old.SetEase(Ease::InBack).SetLoops(5).SetDelay(3).OnComplete([] { FAIL(); });
  old.Kill(true);
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old.IsComplete());
  EXPECT_EQ(old.Duration(), 0);
  Frames(16);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(fresh.IsActive());

  // A handle that was never given a tween accepts the same calls and ignores them.
  const Tween none;
  none.SetEase(Ease::Linear).Kill(true);
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, UpdatesRunInCreationOrderNotSlotOrder) {
  std::vector<int> order;
  std::vector<Tween> first;
  for (int i = 0; i < 3; ++i) first.push_back(Tweens::Value(0, 1, 1, nullptr));
  // Killing from last to first frees the slots in an order that differs from creation. The six
  // tweens that follow need more slots than the three just freed.
  for (auto it = first.rbegin(); it != first.rend(); ++it) it->Kill();
  // Later tweens land in freed slots in some order; they must still run as created.
  for (int i = 0; i < 6; ++i)
    Tweens::Value(0, 1, 1, nullptr).OnUpdate([&order, i] { order.push_back(i); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TweenTest, TweensCreatedByACallbackStartNextUpdate) {
  float inner = -1;
  Tweens::DelayedCall(0, [&inner] {
    Tweens::Value(0, 1, 0.25f, [&inner](float x) { inner = x; }).SetEase(Ease::Linear);
  });
  Frames(1);
  // The call fires in this update, but the tween it creates has not written a value yet.
  EXPECT_EQ(inner, -1);
  Frames(8);
  // Eight frames are half of 0.25 s, so the update that created the tween did not count towards
  // its time.
  EXPECT_FLOAT_EQ(inner, 0.5f);
}

TEST_F(TweenTest, CapacityHoldsWhatTheAppAsksFor) {
  Tweens::SetCapacity(250, 100);
  Transform& t = NewTransform("t");
  // 350 is the sum of the two capacities requested, and all of these tweens must be active at
  // once, even on a single target.
  for (int i = 0; i < 350; ++i) Tweens::Move(t, {1, 0, 0}, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 350);
  Frames(64);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
}

// Frames of 1/60 s never land on the end of these durations, and the ends are values that a
// blend from the start does not reach by arithmetic: a finished tween must still hold each end
// exactly, whatever ease brought it there, on its own and as the child of a sequence.
TEST_F(TweenTest, AFinishedTweenHoldsExactlyItsEndValue) {
  struct Case {
    float from, to, seconds;
    engine::Ease ease;
  };
  // A large start and a small end: start + (end - start) * 1 rounds to the start's coarse steps.
  const Case cases[] = {
      {123456.789f, 0.1f, 0.3f, engine::Ease::Linear},
      {1e7f, 0.3f, 1.0f / 3.0f, engine::Ease::OutQuad},
      {-98765.4f, 0.7f, 0.7f, engine::Ease::InOutSine},
      {4096.5f, -1e-7f, 0.05f, engine::Ease::OutBack},
      {16777216.0f, 3.3f, 0.25f, engine::Ease::OutElastic},
      {0.0f, 0.1f, 0.9f, engine::Ease::InBounce},
  };

  const float frame = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    float alone = c.from;
    float inSequence = c.from;
    engine::Tweens::Value(c.from, c.to, c.seconds, [&alone](float v) {
      alone = v;
    }).SetEase(c.ease);
    // No handle is kept here or for the tweens around it; they run on without one.
    static_cast<void>(engine::Tweens::CreateSequence().Append(
        engine::Tweens::Value(c.from, c.to, c.seconds, [&inSequence](float v) {
          inSequence = v;
        }).SetEase(c.ease)));
    // The y component starts and ends at the same value, so it must come through unchanged while x
    // and z move.
    engine::Transform& moved = NewTransform("moved", {c.from, c.from, c.from});
    engine::Tweens::Move(moved, {c.to, c.from, c.to}, c.seconds).SetEase(c.ease);
    // The cast drops any fraction and may lose a frame to rounding, so two extra frames carry the
    // time past the end.
    Frames(static_cast<int>(c.seconds / frame) + 2, frame);
    EXPECT_EQ(alone, c.to);
    EXPECT_EQ(inSequence, c.to);
    EXPECT_EQ(moved.Position(), engine::Vec3(c.to, c.from, c.to));
    // Nothing may be left over, so the next case starts with no tweens running.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  }
}
