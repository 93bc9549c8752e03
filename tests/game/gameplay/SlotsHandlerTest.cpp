/*
 * Tests the slot bar: where an arriving car is placed, when three of a colour merge, and when the
 * level is won or lost. Each test parks cars in front of the bar, sends take-outs by hand and
 * steps the frame loop until a car rests or a set time has passed; the fixture collects merges and
 * level ends with their times. A car enters the bar's order when it is taken out but rests there
 * only after its drive, and many tests work in the gap between the two. Parking distance controls
 * that gap, since a car from farther away arrives later.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ComboSystem.h"
#include "tests/game/gameplay/SlotBarFixture.h"

using vorn::MatchObjectType;
using Type = vorn::MatchObjectType;

namespace {

// Single letters keep the expected orders short enough to read as a picture of the bar, from slot
// 0 on.
constexpr Type R = Type::Red;
constexpr Type B = Type::Blue;
constexpr Type G = Type::Green;
constexpr Type Y = Type::Yellow;
constexpr Type P = Type::Purple;
constexpr Type O = Type::Orange;

// Compares by straight-line distance, because positions come out of animated movement in floating
// point.
bool Near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-3f) {
  return glm::length(a - b) <= tolerance;
}

}  // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SlotsHandlerTest : public SlotBarFixture {};

// Follows one bar through append, insert and merge, so each step depends on the state the previous
// one left.
TEST_F(SlotsHandlerTest, ACarGoesRightAfterTheLastOfItsColourAndTheOthersSlideOn) {
  vorn::Vehicle& r1 = Car(R);
  vorn::Vehicle& r2 = Car(R, 2, 1);
  vorn::Vehicle& b = Car(B, 2, 2);
  vorn::Vehicle& g = Car(G, 2, 3);
  vorn::Vehicle& r3 = Car(R, 2, 4);
  Bar();

  // A first car of its colour is appended, nothing slides.
  Rest({&r1, &b, &g});
  EXPECT_EQ(Order(), (std::vector<Type>{R, B, G}));
  EXPECT_TRUE(Near(b.GetTransform().Position(), SlotPosition(1)));

  // Inserted after the red at 0: blue and green slide to slots 2 and 3 at once.
  TakeOut(r2);
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, B, G}));
  // Exactly the length of a slide. Blue and green are already in their new slots by then, whether
  // or not the red has arrived.
  Run(0.25f);
  EXPECT_TRUE(Near(b.GetTransform().Position(), SlotPosition(2)));
  EXPECT_TRUE(Near(g.GetTransform().Position(), SlotPosition(3)));
  ASSERT_TRUE(RunUntil([&] { return r2.GetMatchObject()->OnSlot(); }));
  EXPECT_TRUE(Near(r2.GetTransform().Position(), SlotPosition(1)));
  // A resting car keeps its place in the hierarchy and is not attached to the bar or to a slot.
  EXPECT_EQ(r2.GetTransform().Parent()->GetGameObject().Name(), "Cars");
  EXPECT_FALSE(r2.GetMatchObject()->IsFree());
  EXPECT_TRUE(merges.empty());

  // A second take-out of a car already in the bar is ignored.
  TakeOut(r2);
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, B, G}));

  // The third red goes to index 2 and makes the triple on arrival.
  TakeOut(r3);
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, R, B, G}));
  ASSERT_TRUE(RunUntil([&] { return !merges.empty(); }));
  EXPECT_EQ(merges[0].type, R);
  // Blue and green move up in the order as soon as the merge is announced; their visible slide
  // follows and is given 0.3 s below.
  EXPECT_EQ(Order(), (std::vector<Type>{B, G}));
  EXPECT_FALSE(r1.GetGameObject().ActiveSelf());
  EXPECT_FALSE(r3.GetGameObject().ActiveSelf());
  Run(0.3f);
  EXPECT_TRUE(Near(b.GetTransform().Position(), SlotPosition(0)));
  EXPECT_TRUE(Near(g.GetTransform().Position(), SlotPosition(1)));
  // Blue and green are still in the bar, so one merge does not win.
  EXPECT_TRUE(Ends().empty());
}

// Measures the merge from the arrival of the third red: completion after 0.125 s, then a slide of
// 0.25 s that ends at 0.375 s. Frames last 0.005 s, so the waits below are chosen to stop shortly
// before and shortly after each of these moments.
TEST_F(SlotsHandlerTest, MergeTimelineMeetsCompletesAndSettlesOnTime) {
  vorn::Vehicle& b = Car(B);
  vorn::Vehicle& r1 = Car(R, 2, 1);
  vorn::Vehicle& r2 = Car(R, 2, 2);
  vorn::Vehicle& r3 = Car(R, 2, 3);
  engine::RectTransform& ui = engine::RectTransform::Create("Canvas");
  engine::Canvas& canvas = ui.GetGameObject().AddComponent<engine::Canvas>();
  engine::Template burst = engine::Template::Of<engine::ParticleEffect>(
      "Burst", [](engine::GameObject& root) -> engine::ParticleEffect& {
        return root.AddComponent<engine::ParticleEffect>();
      });
  engine::GameObject& object = engine::GameObject::Create("SlotBar");
  vorn::SlotsHandler::Parts parts;
  parts.canvas = canvas;
  parts.pieces = {"a", "b", "c", "d"};
  parts.mergeParticle = burst;
  vorn::SlotsHandler::Settings settings;
  // A non-zero offset makes it visible which positions include it: the burst ring and the slide
  // after the merge do, the midpoint in the merge event does not.
  settings.offset = {0, 0.5f, 0};
  bar = &vorn::SlotsHandler::AddTo(object, 7, 1, settings, std::move(parts));

  Rest({&r1, &b, &r2});
  ASSERT_EQ(Order(), (std::vector<Type>{R, R, B}));
  // Lets the blue finish sliding out of the way before the third red is taken, so the measured
  // merge starts from a bar at rest.
  Run(0.3f);
  TakeOut(r3);
  ASSERT_TRUE(RunUntil([&] { return r3.GetMatchObject()->OnSlot(); }));
  // Time and positions are read on the very frame of arrival, before the cars start to close in on
  // each other.
  const double check = engine::Time::TimeSinceStart();
  const engine::Vec3 midpoint =
      (r1.GetTransform().Position() + r2.GetTransform().Position() + r3.GetTransform().Position()) /
      3.0f;

  // The burst images stand in a ring around the midpoint (no cameras: the point as it is).
  std::vector<engine::Image*> stars;
  for (engine::Image* image : engine::SceneManager::FindObjectsOfType<engine::Image>())
    if (image->GetGameObject().Name() == "StarPiece") stars.push_back(image);
  ASSERT_EQ(stars.size(), 4u);
  // The pieces are used in the order they were given.
  EXPECT_EQ(stars[1]->Sprite(), "b");
  EXPECT_EQ(stars[0]->GetTransform().Parent(), &ui.GetTransform());
  // The images must not catch pointer input meant for what lies beneath them.
  EXPECT_FALSE(stars[0]->RaycastTarget());
  EXPECT_LT(
      glm::length(stars[0]->GetTransform().Position() - (midpoint + engine::Vec3(0, 0.5f, 0))),
      0.02f);
  EXPECT_LT(stars[1]->GetTransform().LocalScale().x, 0.5f) << "they scale up from 0";

  // h = 0.125 s: the cars meet at the midpoint and the merge completes.
  Run(0.12f);
  EXPECT_TRUE(merges.empty());
  EXPECT_TRUE(r1.GetGameObject().ActiveSelf());
  Run(0.01f);
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_NEAR(merges[0].time - check, 0.125, 2 * FRAME);
  EXPECT_EQ(merges[0].combo, 1);
  EXPECT_TRUE(Near(merges[0].position, midpoint));
  EXPECT_TRUE(Near(r2.GetTransform().Position(), midpoint, 0.01f));
  EXPECT_FALSE(r1.GetGameObject().ActiveSelf());
  // The event carried 1, the multiplier of this merge; the combo system has already moved on to
  // the value for the next.
  EXPECT_EQ(vorn::Vorn::GetSystem<vorn::ComboSystem>()->CurrentCombo(), 2);
  // Searching from the bar's object also shows that the particle effect is created beneath it.
  engine::ParticleEffect* particle = object.GetComponentInChildren<engine::ParticleEffect>();
  ASSERT_NE(particle, nullptr);
  EXPECT_TRUE(Near(particle->GetTransform().Position(), midpoint));
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<engine::Image>().size(), 0u)
      << "the burst images are gone once they reach the midpoint";

  // The blue slides to slot 0 plus the offset from h to 0.375 s.
  Run(0.2f);
  EXPECT_FALSE(Near(b.GetTransform().Position(), SlotPosition(0) + settings.offset));
  Run(0.06f);
  EXPECT_TRUE(Near(b.GetTransform().Position(), SlotPosition(0) + settings.offset));
}

// The burst images are children of the canvas, not of the bar, so destroying the bar's object does
// not take them along; they have to be removed separately.
TEST_F(SlotsHandlerTest, ABarDestroyedMidMergeLeavesNoBurstImages) {
  vorn::Vehicle& r1 = Car(R);
  vorn::Vehicle& r2 = Car(R, 2, 1);
  vorn::Vehicle& r3 = Car(R, 2, 2);
  engine::RectTransform& ui = engine::RectTransform::Create("Canvas");
  engine::Canvas& canvas = ui.GetGameObject().AddComponent<engine::Canvas>();
  engine::GameObject& object = engine::GameObject::Create("SlotBar");
  vorn::SlotsHandler::Parts parts;
  parts.canvas = canvas;
  parts.pieces = {"a", "b"};
  bar = &vorn::SlotsHandler::AddTo(object, 3, 1, vorn::SlotsHandler::Settings{}, std::move(parts));
  // Returns on the frame the third red rests. The bar has three slots and is full at that point,
  // but the merge has begun and the images exist.
  Rest({&r1, &r2, &r3});
  ASSERT_EQ(engine::SceneManager::FindObjectsOfType<engine::Image>().size(), 2u);
  engine::Object::Destroy(&object);
  // Well past the 0.125 s at which the merge would have completed, so a merge that went on without
  // its bar would show up here.
  Run(0.5f);
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<engine::Image>().empty());
  EXPECT_TRUE(merges.empty());
}

TEST_F(SlotsHandlerTest, FailsWhenAnArrivalWithoutATripleFillsTheBar) {
  struct Case {
    const char* name;
    Type seventh;
    bool fails;
  };
  const Case cases[] = {{"a seventh colour", Y, true}, {"a seventh that makes a triple", R, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh scene and empty records. The framework has already called SetUp
    // once, so it is undone first; the last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    const std::vector<vorn::Vehicle*> six = Row({R, R, B, B, G, G});
    vorn::Vehicle& seventh = Car(c.seventh, 2, 7);
    Car(Y, 2, 8);
    Bar();
    Rest(six);
    EXPECT_TRUE(Ends().empty());
    TakeOut(seventh);
    ASSERT_TRUE(RunUntil([&] { return seventh.GetMatchObject()->OnSlot(); }));
    if (c.fails) {
      // No further frames are run: the loss is declared by the arrival itself.
      ASSERT_EQ(Ends().size(), 1u);
      EXPECT_EQ(Ends()[0].data.Type, vorn::GameEndType::Failed);
      EXPECT_EQ(Ends()[0].data.InfoText, "OUT OF SPACE!");
      EXPECT_TRUE(bar->IsGameOver());
    } else {
      // Longer than the 0.125 s to completion. Seven cars minus the three reds leave four in the
      // bar.
      Run(0.2f);
      EXPECT_TRUE(Ends().empty());
      EXPECT_EQ(merges.size(), 1u);
      EXPECT_EQ(Order().size(), 4u);
    }
  }
}

TEST_F(SlotsHandlerTest, DrivingCarsNeitherCountForTheFailNorMergeBeforeTheyArrive) {
  const std::vector<vorn::Vehicle*> five = Row({R, R, B, B, G});
  // Six times as far away as the yellow, so it is taken first and arrives last.
  vorn::Vehicle& farRed = Car(R, 12, 5);
  vorn::Vehicle& nearYellow = Car(Y, 2, 6);
  Bar();
  Rest(five);

  TakeOut(farRed);
  TakeOut(nearYellow);
  // The red takes its place among the reds at take-out, although it is still driving. With it the
  // colour reaches three, so these seven cars do not count as a full bar.
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, R, B, B, G, Y}));
  ASSERT_TRUE(RunUntil([&] { return nearYellow.GetMatchObject()->OnSlot(); }));
  EXPECT_FALSE(farRed.GetMatchObject()->OnSlot());
  EXPECT_TRUE(Ends().empty()) << "six resting cars and one driving: no fail";
  EXPECT_TRUE(merges.empty()) << "two resting reds and one driving: no merge";

  // With the red's arrival the merge can run, and four cars remain.
  ASSERT_TRUE(RunUntil([&] { return !merges.empty(); }));
  EXPECT_EQ(merges[0].type, R);
  EXPECT_TRUE(Ends().empty());
}

TEST_F(SlotsHandlerTest, TheCarThatFillsTheBarLosesTheLevelOnArrivalAndNothingIsTakenAfter) {
  const std::vector<vorn::Vehicle*> six = Row({R, R, B, B, G, G});
  // The long drive separates the moment the bar becomes full from the moment the level is lost.
  vorn::Vehicle& farYellow = Car(Y, 20, 6);
  vorn::Vehicle& purple = Car(P, 2, 7);
  Bar();
  Rest(six);

  // The seventh car without a triple takes the last slot: the bar is full the moment it is
  // taken, and the level is lost when it is in.
  TakeOut(farYellow);
  TakeOut(purple);
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, B, B, G, G, Y}));
  EXPECT_TRUE(purple.GetMatchObject()->IsFree()) << "nothing is taken after the bar is full";
  EXPECT_TRUE(Ends().empty());
  ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
  EXPECT_TRUE(farYellow.GetMatchObject()->OnSlot());
  // Index 6 is the last of the seven slots.
  EXPECT_TRUE(Near(farYellow.GetTransform().Position(), SlotPosition(6)));
  EXPECT_EQ(Ends()[0].data.InfoText, "OUT OF SPACE!");
  EXPECT_EQ(Ends()[0].data.Type, vorn::GameEndType::Failed);
}

TEST_F(SlotsHandlerTest, ATripleDecidedWhileItDrivesInTakesNoRoomFromTheCarsAfterIt) {
  const std::vector<vorn::Vehicle*> six = Row({R, R, B, B, G, G});
  vorn::Vehicle& farGreen = Car(G, 12, 6);
  vorn::Vehicle& yellow = Car(Y, 2, 7);
  vorn::Vehicle& purple = Car(P, 2, 8);
  Bar();
  Rest(six);

  // The far green completes the greens as it leaves: they no longer count, so the yellow and
  // the purple that leave after it find room, and wait in line at the bar's entrance for the burst.
  TakeOut(farGreen);
  TakeOut(yellow);
  TakeOut(purple);
  // Nine cars in a bar of seven slots: without the three greens six count, which leaves room.
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, B, B, G, G, G, Y, P}));
  ASSERT_TRUE(RunUntil([&] { return purple.GetMatchObject()->OnSlot(); }));
  // With the greens gone the purple will be sixth, at index 5, so it waits in front of that slot.
  // Waiting there already counts as being on a slot.
  EXPECT_TRUE(Near(purple.GetTransform().Position(), SlotPosition(5) + engine::Vec3(0, 0, 1.1f)))
      << "second in line at the entrance, in front of the bar's far end";
  EXPECT_TRUE(merges.empty()) << "the far green is still driving in";
  ASSERT_TRUE(RunUntil([&] { return !merges.empty(); }));
  EXPECT_EQ(merges[0].type, G);
  Run(0.5f);
  EXPECT_EQ(Order(), (std::vector<Type>{R, R, B, B, Y, P}));
  EXPECT_TRUE(Near(purple.GetTransform().Position(), SlotPosition(5)));
  EXPECT_TRUE(Ends().empty());
}

// A win needs every car merged, so the bar must also know of cars that did not exist when it was
// set up.
TEST_F(SlotsHandlerTest, WinsOnTheLastTripleIncludingCarsMadeAfterTheBar) {
  vorn::Vehicle& r1 = Car(R);
  vorn::Vehicle& r2 = Car(R, 2, 1);
  vorn::Vehicle& r3 = Car(R, 2, 2);
  Bar();
  // Made after the bar was enabled, as a pipe makes them.
  vorn::Vehicle& b1 = Car(B, 2, 3);
  vorn::Vehicle& b2 = Car(B, 2, 4);
  vorn::Vehicle& b3 = Car(B, 2, 5);

  Rest({&r1, &r2, &r3});
  Run(0.5f);
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_TRUE(Ends().empty()) << "the blues are still in play";

  Rest({&b1, &b2, &b3});
  // Rest has just returned, so this is the time at which the last blue arrived.
  const double check = engine::Time::TimeSinceStart();
  Run(0.5f);
  ASSERT_EQ(merges.size(), 2u);
  ASSERT_EQ(Ends().size(), 1u);
  EXPECT_EQ(Ends()[0].data.Type, vorn::GameEndType::Won);
  EXPECT_EQ(Ends()[0].data.InfoText, "Win");
  // The win comes with the merge's completion, not with the last arrival and not after the cars'
  // slide.
  EXPECT_NEAR(Ends()[0].time - check, 0.125, 2 * FRAME) << "declared at the completion step";
}

// Five resting cars and the two taken next fill all seven slots, and no colour reaches three, so
// unlike a driving car that completes a triple, the green does not hold off the loss.
TEST_F(SlotsHandlerTest, AfterAFailTakeOutsAreIgnoredAndDrivingCarsNeverMerge) {
  const std::vector<vorn::Vehicle*> five = Row({R, R, B, B, O});
  vorn::Vehicle& farGreen = Car(G, 12, 6);
  vorn::Vehicle& nearYellow = Car(Y, 2, 7);
  vorn::Vehicle& late = Car(O, 2, 8);
  Bar();
  Rest(five);
  // The yellow fills the bar; the far green, taken before it, is still driving.
  TakeOut(farGreen);
  TakeOut(nearYellow);
  ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
  EXPECT_EQ(Ends()[0].data.InfoText, "OUT OF SPACE!");

  TakeOut(late);
  EXPECT_TRUE(late.GetMatchObject()->IsFree());
  EXPECT_EQ(Order().size(), 7u);
  // Time enough for the green to finish its drive, so the checks below also cover an arrival after
  // the loss.
  Run(5);
  EXPECT_FALSE(farGreen.GetMatchObject()->OnSlot()) << "arrived after the fail: never counted";
  EXPECT_TRUE(merges.empty());
  EXPECT_EQ(Ends().size(), 1u);
}

// Whatever is chained to this sequence waits the full 0.25 s even when no car has to move. The red
// stays parked, so the bar holds nothing.
TEST_F(SlotsHandlerTest, MoveSequenceLastsTheSlideEvenForAnEmptyBar) {
  Car(R);
  Bar();
  const engine::Sequence sequence = bar->MoveSequence();
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
}
