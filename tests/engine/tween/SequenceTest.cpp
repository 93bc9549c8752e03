/*
 * Checks how sequences place tweens, callbacks and nested sequences on one timeline and play them
 * back. Each test builds a sequence, steps the tweens with the fixture's Frames, and compares
 * values or a log of callbacks at chosen times. Most steps are 1/64 s, so those times are hit
 * exactly; other tests use one long frame or steps of 1/60 s to cover ordering and drift. Entries
 * have to be added before the first update, since a running sequence ignores additions.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

class SequenceTest : public TweenFixture {};

// The slot bar's merge: three cars meet at their midpoint over h, the completion step runs at
// h, then the remaining car slides to its slot from h to h + d.
TEST_F(SequenceTest, MergeTimelineMeetsAtHThenRelaysOut) {
  // At 1/64 s a frame, H is exactly 8 frames and D exactly 16.
  constexpr float H = 0.125f;
  constexpr float D = 0.25f;
  const Vec3 mid{0, 0, 0};
  Transform& a = NewTransform("a", {-2, 0, 0});
  Transform& b = NewTransform("b", {0, 0, 2});
  Transform& c = NewTransform("c", {2, 0, 0});
  Transform& rest = NewTransform("rest", {4, 0, 0});
  const Vec3 slot{1, 0, 0};

  float completionAt = -1;
  std::vector<Vec3> atCompletion;
  Sequence relayout = Tweens::CreateSequence();
  // The slide sits at time 0 of its own sequence; appending that sequence to `merge` after the
  // callback shifts it to start at H.
  relayout.Insert(0, Tweens::Move(rest, slot, D).SetEase(Ease::Linear));

  Sequence merge = Tweens::CreateSequence();
  merge.Append(Tweens::Move(a, mid, H))
      .Join(Tweens::Move(b, mid, H))
      .Join(Tweens::Move(c, mid, H))
      .AppendCallback([&] {
        completionAt = now + DT;  // `now` moves on after the update returns
        atCompletion = {a.Position(), b.Position(), c.Position(), rest.Position()};
      })
      .Append(relayout);
  EXPECT_FLOAT_EQ(merge.Duration(), H + D);

  Frames(4);  // h / 2, default ease OutQuad: three quarters of the way
  // OutQuad gives 0.75 at half time, so -2 has a quarter of its way left: -0.5.
  ExpectVecNear(a.Position(), {-0.5f, 0, 0});
  ExpectVecNear(b.Position(), {0, 0, 0.5f});
  ExpectVecNear(rest.Position(), {4, 0, 0});
  // Still the initial -1, so the callback has not run early.
  EXPECT_LT(completionAt, 0);

  Frames(4);  // exactly h
  EXPECT_FLOAT_EQ(completionAt, H);
  ASSERT_EQ(atCompletion.size(), 4u);
  EXPECT_EQ(atCompletion[0], mid);
  EXPECT_EQ(atCompletion[1], mid);
  EXPECT_EQ(atCompletion[2], mid);
  // The callback and the slide share the time H, but the callback was appended first and sees
  // `rest` unmoved.
  EXPECT_EQ(atCompletion[3], Vec3(4, 0, 0));

  Frames(8);  // h + d / 2
  // Halfway from 4 to 1 is 2.5.
  ExpectVecNear(rest.Position(), {2.5f, 0, 0});
  EXPECT_TRUE(merge.IsActive());

  Frames(8);  // h + d
  EXPECT_EQ(rest.Position(), slot);
  EXPECT_FALSE(merge.IsActive());
  EXPECT_TRUE(merge.IsComplete());
  // The nested sequence and its tweens are gone too, not just the outer one.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, OneLongFrameRunsEntriesInTimeOrderAndTiesInInsertionOrder) {
  std::vector<std::string> log;
  auto note = [&log](std::string s) { return [&log, s] { log.push_back(s); }; };
  Sequence s = Tweens::CreateSequence();
  // The tween ends at 0.2, but the callback inserted at 0.3 extends the sequence, so the later
  // AppendCallback lands at 0.3 and ties with it.
  s.Append(Tweens::Value(0, 1, 0.2f, nullptr).OnComplete(note("tween ends 0.2")))
      .InsertCallback(0.3f, note("0.3 first"))
      .InsertCallback(0.1f, note("0.1 first"))
      .InsertCallback(0.1f, note("0.1 second"))
      .AppendCallback(note("0.3 second"))
      .OnComplete(note("sequence complete"));
  // One frame of 1 s passes the whole timeline, so the order comes from the sequence and not from
  // separate updates.
  Frames(1, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"0.1 first", "0.1 second", "tween ends 0.2", "0.3 first",
                                           "0.3 second", "sequence complete"}));
}

TEST_F(SequenceTest, AppendJoinInsertAndIntervalPlaceEntries) {
  float a = 0, b = 0, c = 0, d = 0;
  auto into = [](float& v) { return [&v](float x) { v = x; }; };
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Value(0, 1, 0.5f, into(a)).SetEase(Ease::Linear))     // 0 .. 0.5
      .Join(Tweens::Value(0, 1, 0.25f, into(b)).SetEase(Ease::Linear))   // 0 .. 0.25
      .AppendInterval(0.25f)                                             // 0.5 .. 0.75
      .Append(Tweens::Value(0, 1, 0.5f, into(c)).SetEase(Ease::Linear))  // 0.75 .. 1.25
      .Insert(0.125f, Tweens::Value(0, 1, 0.125f, into(d)).SetEase(Ease::Linear));
  // 0.5 + 0.25 + 0.5; the joined and the inserted tween both end inside that span and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  struct Row {
    int frames;  // to advance before checking
    float a, b, c, d;
  };
  const Row rows[] = {
      {8, 0.25f, 0.5f, 0, 0},  // 0.125
      {8, 0.5f, 1, 0, 1},      // 0.25
      {24, 1, 1, 0, 1},        // 0.625: in the interval
      {16, 1, 1, 0.25f, 1},    // 0.875
      {24, 1, 1, 1, 1},        // 1.25: done
  };
  for (const Row& r : rows) {
    Frames(r.frames);
    SCOPED_TRACE(now);
    EXPECT_FLOAT_EQ(a, r.a);
    EXPECT_FLOAT_EQ(b, r.b);
    EXPECT_FLOAT_EQ(c, r.c);
    EXPECT_FLOAT_EQ(d, r.d);
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedEntriesDoNotDriftWithFramesThatDoNotDivideThem) {
  float value = 0;
  auto get = [&value] { return value; };
  auto set = [&value](float v) { value = v; };
  bool done = false;
  Sequence s = Tweens::CreateSequence();
  // Each entry reads its start through `get`, so the value climbs 0 to 1, 1 to 2 and 2 to 3, each
  // in 0.1 s.
  for (float end : {1.0f, 2.0f, 3.0f})
    s.Append(Tweens::To(get, set, end, 0.1f).SetEase(Ease::Linear));
  s.OnComplete([&done] { done = true; });

  Frames(9, 1.0f / 60.0f);  // 0.15 s: halfway through the second entry
  EXPECT_NEAR(value, 1.5f, 1e-4f);
  Frames(8, 1.0f / 60.0f);  // 0.2833 s
  // The third entry starts at 0.2 s from value 2 and is 0.0833 s in, which gives about 2.833. Time
  // lost at each entry's end would show here.
  EXPECT_NEAR(value, 2.0f + 0.0833333f / 0.1f, 1e-3f);
  EXPECT_FALSE(done);
  // Eighteen summed steps may fall just short of 0.3, so completion is checked only after one more
  // frame.
  Frames(1, 1.0f / 60.0f);  // 0.3 s, within rounding
  Frames(1, 1.0f / 60.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 3.0f);
}

TEST_F(SequenceTest, EntriesReadTheirStartValueWhenTheyStart) {
  Transform& t = NewTransform("t");
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Move(t, {1, 0, 0}, 0.25f))
      .Append(Tweens::Move(t, {1, 2, 0}, 0.25f).SetEase(Ease::Linear));
  Frames(24);  // 0.375: second move halfway, starting from where the first ended
  // A start captured at creation would be the origin, and halfway would then be (0.5, 1, 0).
  ExpectVecNear(t.Position(), {1, 1, 0});
}

struct SequenceLoopCase {
  LoopType type;
  int loops;
  float atOne;   // position after 1 s (a loop is 0.5 s)
  float atOneQ;  // after 1.25 s
  float atEnd;   // after all loops
};

class SequenceLoopTest : public SequenceTest,
                         public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, LoopsRestartOrRunBackwards) {
  const SequenceLoopCase& p = GetParam();
  Transform& t = NewTransform("t");
  int callbacks = 0;
  int completions = 0;
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Move(t, {1, 0, 0}, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::Move(t, {2, 0, 0}, 0.25f).SetEase(Ease::Linear))
      .InsertCallback(0.375f, [&callbacks] { ++callbacks; });
  s.SetLoops(p.loops, p.type).OnComplete([&completions] { ++completions; });

  Frames(16);  // 0.25: end of the first entry
  ExpectVecNear(t.Position(), {1, 0, 0});
  Frames(48);  // 1.0
  // At 1 s the second loop has just ended: Restart holds its end, 2, rather than jumping to 0,
  // while Yoyo has run back to 0.
  ExpectVecNear(t.Position(), {p.atOne, 0, 0});
  Frames(16);  // 1.25
  ExpectVecNear(t.Position(), {p.atOneQ, 0, 0});
  // A loop takes 0.5 s, so this many further seconds outlast the loops in every case.
  Frames(64 * p.loops);
  ExpectVecNear(t.Position(), {p.atEnd, 0, 0});
  // Completion is reported once for the whole run, not once per loop.
  EXPECT_EQ(completions, 1);
  // Callbacks run forwards only.
  EXPECT_EQ(callbacks, p.type == LoopType::Restart ? p.loops : (p.loops + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Loops, SequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 3, 2, 1, 2},
                                           SequenceLoopCase{LoopType::Yoyo, 3, 0, 1, 2},
                                           SequenceLoopCase{LoopType::Yoyo, 4, 0, 1, 0}));

TEST_F(SequenceTest, DelayedSequenceStartsLate) {
  float v = -1;
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Value(0, 1, 0.25f, [&v](float x) { v = x; }).SetEase(Ease::Linear));
  s.SetDelay(0.5f);
  Frames(32);
  // At exactly the end of the delay the setter has not been called yet, so the initial -1 remains.
  EXPECT_EQ(v, -1);
  Frames(8);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(SequenceTest, EntriesCannotBeAddedTwiceOrAfterTheStart) {
  float v = 0;
  const Tween inner = Tweens::Value(0, 1, 0.25f, [&v](float x) { v = x; });
  Sequence first = Tweens::CreateSequence();
  Sequence second = Tweens::CreateSequence();
  first.Append(inner);
  second.Append(inner);  // already taken: ignored
  // The refused tween does not lengthen the second sequence either.
  EXPECT_FLOAT_EQ(second.Duration(), 0);
  first.Append(first);  // itself: ignored
  second.Append(first);
  first.Append(second);  // would contain itself: ignored
  Frames(1);
  first.AppendInterval(1);  // already running: ignored
  // Only `inner` counts: accepting the sequence itself or `second` would have added 0.25 or more,
  // and the interval another 1.
  EXPECT_FLOAT_EQ(first.Duration(), 0.25f);
}
