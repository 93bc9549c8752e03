/*
 * Plays small boards through the real frame loop and checks how cars, pipes and barrels behave on
 * them. A test writes its pieces as a JSON fragment, Level completes it into a whole level and the
 * fixture loads it. Start then sends a car off, +1 forwards or -1 backwards, and RunUntil lets
 * time pass until a condition holds. Results are read from the objects themselves, from takeOuts
 * (car ids in leaving order) and from States, which records movement events. Cars and pipes can be
 * looked up only after Load, and references to them belong to that board alone.
 */
#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/Barrel.h"
#include "game/gameplay/GridManager.h"
#include "game/gameplay/Pipe.h"
#include "tests/game/gameplay/BoardFixture.h"

using vorn::MovementState;

namespace {

// A 9 x 5 grid: the lot is the 7 x 3 middle, the road a ring around it; row 0 is the exit. The
// pieces under test stand in columns 1 to 3; parked cars in columns 6 and 7 make every colour
// come in threes, as level files must.
std::string Fillers(const std::string& pieces) {
  std::string cars;
  // Runs on across the colours, so no two fillers share a cell. Spots 0 to 5 fill rows 1 to 3 of
  // columns 6 and 7; a seventh filler would land in column 8, which is road, so a test's pieces
  // may need six at most.
  int spot = 0;
  for (const vorn::MatchObjectType type : vorn::ALL_MATCH_OBJECT_TYPES) {
    // The search includes the quotes and covers the whole fragment, so colours in a pipe's queue
    // count just like those of cars.
    const std::string name = "\"" + std::string(vorn::NameOf(type)) + "\"";
    int count = 0;
    for (auto at = pieces.find(name); at != std::string::npos; at = pieces.find(name, at + 1))
      ++count;
    // One Red asks for two more, two ask for one. The outer % 3 turns the 3 that a count of 0, 3
    // or 6 would give into 0, so unused colours and complete triples add nothing.
    for (int i = 0; i < (3 - count % 3) % 3; ++i, ++spot)
      cars += R"(, {"id": "f)" + std::to_string(spot) + R"(", "cell": [)" +
              std::to_string(6 + spot / 3) + ", " + std::to_string(1 + spot % 3) +
              R"(], "facing": "up", "color": )" + name + "}";
  }
  return cars;
}

std::string Level(std::string pieces, const std::string& blocked = "[]") {
  // Counted before pieces is changed, or the added cars would be counted too.
  const std::string fillers = Fillers(pieces);
  // Each filler starts with a comma and a space, to follow a car already in the list. A new list
  // has none before it, so those two characters are cut off; with no fillers at all there is
  // nothing to cut and the list stays empty.
  if (pieces.find("\"cars\"") == std::string::npos)
    pieces += R"(, "cars": [)" + fillers.substr(fillers.empty() ? 0 : 2) + "]";
  else {
    std::size_t at = pieces.find('[', pieces.find("\"cars\""));
    // Finds the bracket that closes the car list. Each car's cell has brackets of its own, so the
    // first ']' is not the right one: depth goes to 2 inside a cell and reaches 0 only at the
    // list's end. The brackets must balance, and the list must already hold a car, because the
    // inserted text begins with a comma.
    for (int depth = 0;; ++at) {
      if (pieces[at] == '[') ++depth;
      if (pieces[at] == ']' && --depth == 0) break;
    }
    pieces.insert(at, fillers);
  }
  return R"({"id": "t", "grid": {"size": [9, 5]}, "lot": [1, 1, 7, 3], "blockedRoad": )" + blocked +
         ", " + pieces + "}";
}

// Keeps the movement states in the order they are announced. It does not look at which car an
// event is about, so the tests that use it set only one car in motion.
class States {
 public:
  States() { vorn::EventManager::Register<&States::On>(*this); }
  void On(const vorn::VehicleMovementStateChangeEvent& event) {
    seen.push_back(event.GetMovementState());
  }
  std::vector<MovementState> seen;
};

}  // namespace

class VehicleScenarioTest : public BoardFixture {};

TEST_F(VehicleScenarioTest, ExitsForwardBackwardAndStraightOntoTheExitRow) {
  struct Case {
    const char* name;
    const char* car;
    float sign;
    std::vector<MovementState> states;
  };
  // The far road is row 4 and the side road column 0. Only the car that reverses out needs a
  // BackManeuver before it can follow the road, and the one that drives straight onto row 0 has
  // already arrived, so it never goes OnSpline.
  const Case cases[] = {
      {"forward onto the far road",
       R"({"id": "a", "cell": [2, 3], "facing": "up", "color": "Red"})",
       +1,
       {MovementState::Straight, MovementState::OnSpline}},
      {"backward onto the side road",
       R"({"id": "a", "cell": [1, 2], "facing": "right", "color": "Red"})",
       -1,
       {MovementState::Straight, MovementState::BackManeuver, MovementState::OnSpline}},
      {"straight onto row 0",
       R"({"id": "a", "cell": [2, 1], "facing": "down", "color": "Red"})",
       +1,
       {MovementState::Straight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a board of its own. The first TearDown undoes the SetUp that gtest ran
    // before the body, and gtest's final TearDown matches the last SetUp here, so the calls stay
    // paired.
    TearDown();
    SetUp();
    // The car is called "a" in every case, so an entry left from the case before would look like
    // this one's.
    takeOuts.clear();
    Load(Level(std::string(R"("cars": [)") + c.car + "]"));
    // Created before the car starts, so that the first Straight is recorded as well.
    States states;
    vorn::Vehicle& car = Car("a");
    Start(car, c.sign);
    ASSERT_TRUE(RunUntil([&] { return TakenOut(car); }));
    std::vector<MovementState> expected = c.states;
    expected.push_back(MovementState::OnSlot);  // taken by the slot bar after the take-out
    EXPECT_EQ(states.seen, expected);
    const engine::Vec3 p = car.GetTransform().Position();
    // A cell is one unit wide and its centre lies half a unit in, so row 0 has its centre at z =
    // 0.5.
    EXPECT_NEAR(p.z, 0.5f, 1e-3f) << "ends on row 0";
  }
}

// The car starts in row 1 and the obstacle stands two rows further up, so there is one free cell
// to drive through before the bump.
TEST_F(VehicleScenarioTest, BumpIntoACarABlockOrAPipeTiltsBothAndLeavesTheCarIdle) {
  const char* obstacles[] = {
      R"("cars": [{"id": "a", "cell": [2, 1], "facing": "up", "color": "Red"}, {"id": "b", "cell": [2, 3], "facing": "right", "color": "Red"}])",
      R"("cars": [{"id": "a", "cell": [2, 1], "facing": "up", "color": "Red"}], "blocks": [{"cell": [2, 3]}])",
      R"("cars": [{"id": "a", "cell": [2, 1], "facing": "up", "color": "Red"}],
         "pipes": [{"id": "p", "cell": [2, 3], "facing": "right", "queue": []}])",
  };
  for (const char* pieces : obstacles) {
    SCOPED_TRACE(pieces);
    TearDown();
    SetUp();
    Load(Level(pieces));
    States states;
    vorn::Vehicle& car = Car("a");
    const engine::Vec3 start = car.GetTransform().Position();
    Start(car, +1);
    // The two states are Straight and Idle. The wait ends as soon as the second one comes, while
    // the tilt is still running; the tween checks below depend on that.
    ASSERT_TRUE(RunUntil([&] { return states.seen.size() == 2; }, 3));
    EXPECT_EQ(states.seen.back(), MovementState::Idle);
    EXPECT_TRUE(car.IsAvailable());
    EXPECT_TRUE(car.GetTransform().Find("EmojiPanel")->GetGameObject().ActiveSelf())
        << "the bubble shows";
    const engine::Vec3 stop = car.GetTransform().Position();
    EXPECT_GT(stop.z, start.z) << "stops where it bumped, not back at its spot";
    // The car starts at z = 1.5 and the obstacle's cell begins at z = 3, so a car centre beyond
    // 2.5, the middle of row 2, would mean it had pushed too far.
    EXPECT_LT(stop.z, 2.5f);
    // Both tilt: the car's model and the obstacle's model are rotating.
    engine::Transform& model = car.GetTransform().GetChild(0);
    EXPECT_TRUE(engine::Tweens::IsTweening(&model));
    // Counts the moving models among everything else on the board, fillers included. Exactly one
    // means that the obstacle tilts and its bystanders do not.
    int tilting = 0;
    for (const auto& child : board->GetGameObject().Children())
      if (child.get() != &car.GetGameObject())
        for (engine::Transform* t : {&child->GetTransform()})
          for (int i = 0; i < t->ChildCount(); ++i) {
            // Looks at children and grandchildren, so the tilting model is found at either depth
            // below an obstacle's root.
            engine::Transform& c = t->GetChild(i);
            if (engine::Tweens::IsTweening(&c)) ++tilting;
            for (int j = 0; j < c.ChildCount(); ++j)
              if (engine::Tweens::IsTweening(&c.GetChild(j))) ++tilting;
          }
    EXPECT_EQ(tilting, 1);
    // Dragged again it bumps again, from where it stands.
    EXPECT_TRUE(car.Drag(car.GetTransform().Forward() * 1.0f));
  }
}

TEST_F(VehicleScenarioTest, HiddenColourIsRevealedWhenANeighbourLeaves) {
  Load(Level(R"("cars": [{"id": "front", "cell": [2, 3], "facing": "up", "color": "Red"},
                          {"id": "hidden", "cell": [2, 2], "facing": "up", "hidden": true, "color": "Red"},
                          {"id": "back", "cell": [2, 1], "facing": "down", "color": "Red"}])"));
  vorn::Vehicle& hidden = Car("hidden");
  // Lets some frames pass with both neighbours in place, to show that time alone does not reveal
  // the colour.
  engine::FrameLoop::RunFrames(5);
  EXPECT_TRUE(hidden.GetMatchObject()->HideTypeFlag());
  EXPECT_FALSE(hidden.IsAvailable());
  // The drag is long and runs along the car's own axis, so only the hidden colour can be the
  // reason for refusing it.
  EXPECT_FALSE(hidden.Drag({0, 0, 10}));
  // The back car faces down from row 1 and leaves straight onto row 0. The front car stays, so one
  // departing neighbour is enough.
  Start(Car("back"), +1);
  ASSERT_TRUE(RunUntil([&] { return !hidden.GetMatchObject()->HideTypeFlag(); }, 3));
  EXPECT_TRUE(hidden.IsAvailable());
}

TEST_F(VehicleScenarioTest, PipeEmitsItsQueueOneCarAtATime) {
  vorn::BoardSettings settings;
  Load(Level(R"("pipes": [{"id": "p", "cell": [2, 2], "facing": "down",
                            "queue": ["Red", "Blue", "Green"]}])"),
       settings);
  vorn::Pipe& pipe = *board->FindPipe("p");
  // The pipe faces down from (2, 2), so its cars appear in (2, 1). They are named after the pipe
  // with a number counting from 1.
  ASSERT_TRUE(RunUntil([&] { return board->FindCar("p.1") != nullptr; }, 3));
  vorn::Vehicle& first = Car("p.1");
  EXPECT_EQ(first.GetMatchObject()->GetMatchObjectType(), vorn::MatchObjectType::Red);
  // The car that stands outside has left the queue: of three colours two remain, and the label
  // shows the same number.
  EXPECT_EQ(pipe.Queue().size(), 2u);
  auto* label = pipe.GetGameObject().GetComponentInChildren<engine::TextLabel3D>();
  EXPECT_EQ(label->Text(), "2");
  // The tiles on top show the next colours, the next one first; a tile past the queue's end
  // is hidden.
  const auto palette = vorn::MatchObjectsData::Default();
  // Answers with the material's name, or with "hidden" or "missing", so a failed check tells a
  // tile that is switched off from one that is not there.
  const auto tileShows = [&](const char* name) -> std::string {
    for (const auto& child : pipe.GetGameObject().Children())
      if (child->Name() == name) {
        if (!child->ActiveSelf()) return "hidden";
        return child->GetComponent<engine::MeshRenderer>()->GetMaterial()->name;
      }
    return "missing";
  };
  EXPECT_EQ(tileShows("Next1"), palette.GetMatchObjectMaterial(vorn::MatchObjectType::Blue)->name);
  EXPECT_EQ(tileShows("Next2"), palette.GetMatchObjectMaterial(vorn::MatchObjectType::Green)->name);
  EXPECT_EQ(tileShows("Next3"), "hidden");
  engine::FrameLoop::RunFrames(120);
  EXPECT_EQ(pipe.EmittedCount(), 1) << "the spot is taken while the first car stands there";
  // Driving the first car away frees the mouth, and that is what lets the second one out.
  Start(first, +1);
  ASSERT_TRUE(RunUntil([&] { return board->FindCar("p.2") != nullptr; }, 5));
  EXPECT_TRUE(TakenOut(first));
  EXPECT_EQ(Car("p.2").GetMatchObject()->GetMatchObjectType(), vorn::MatchObjectType::Blue);
}

TEST_F(VehicleScenarioTest, TwoCellCarShrinksOnTheRoad) {
  Load(Level(
      R"("cars": [{"id": "a", "cell": [2, 2], "facing": "up", "length": 2, "color": "Red"}])"));
  vorn::Vehicle& car = Car("a");
  auto* body = car.GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // The blend shape stretches the body: weight 100 is the two-cell car as parked, weight 0 the
  // one-cell car it becomes on the road.
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 100);
  Start(car, +1);
  ASSERT_TRUE(RunUntil([&] { return TakenOut(car); }));
  // Size, collider and mesh have to shrink together; otherwise the car would look one length and
  // collide as another.
  EXPECT_FLOAT_EQ(car.VehicleSize(), 1);
  EXPECT_FLOAT_EQ(car.ColliderSize().z, 0.8f);
  EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 0);
}

TEST_F(VehicleScenarioTest, NoPathWithinTheTurnLimitIsABump) {
  // The whole exit row is blocked: nothing reaches row 0.
  Load(Level(R"("cars": [{"id": "a", "cell": [2, 3], "facing": "up", "color": "Red"}])",
             "[[0, 0], [1, 0], [2, 0], [3, 0], [4, 0], [5, 0], [6, 0], [7, 0], [8, 0]]"));
  States states;
  vorn::Vehicle& car = Car("a");
  Start(car, +1);
  // The road cell above the car is open, but no way leads on from it to row 0. The car therefore
  // goes from Straight to Idle without ever being OnSpline, and nothing is taken out.
  ASSERT_TRUE(RunUntil([&] { return states.seen.size() == 2; }, 3));
  EXPECT_EQ(states.seen.back(), MovementState::Idle);
  EXPECT_TRUE(car.IsAvailable());
  EXPECT_TRUE(takeOuts.empty());
}

TEST_F(VehicleScenarioTest, DragMustExceedTheActivationDistanceAlongTheAxis) {
  Load(Level(R"("cars": [{"id": "a", "cell": [2, 2], "facing": "up", "color": "Red"}])"));
  vorn::Vehicle& car = Car("a");
  const float d = car.DragActivateDistance();
  // The order matters here: the refused drags come first because they leave the car parked, while
  // the accepted one sets it driving and blocks the last.
  EXPECT_FALSE(car.Drag({100, 0, 0})) << "sideways";
  EXPECT_FALSE(car.Drag({0, 0, d})) << "exactly the distance";
  // Only the part of the drag along the car's axis counts, and its sign picks the direction, so a
  // negative drag just over the distance sends the car off in reverse.
  EXPECT_TRUE(car.Drag({0, 0, -(d + 0.01f)}));
  EXPECT_FALSE(car.Drag({0, 0, d + 1})) << "already driving";
}

// a and b leave onto the far road side by side; both turn left along it, so b follows a.
constexpr const char* FOLLOW =
    R"("cars": [{"id": "a", "cell": [2, 3], "facing": "up", "color": "Red"},
                                          {"id": "b", "cell": [3, 3], "facing": "up", "color": "Red"}])";

TEST_F(VehicleScenarioTest, ACarOnTheRoadWaitsBehindTheCarAhead) {
  Load(Level(FOLLOW));
  vorn::Vehicle& a = Car("a");
  vorn::Vehicle& b = Car("b");
  Start(a, +1);
  // a must already be on the road when b comes out, or b would have nobody ahead to wait for.
  ASSERT_TRUE(RunUntil([&] { return a.GetMovementState() == MovementState::OnSpline; }));
  engine::FrameLoop::RunFrames(3);
  Start(b, +1);
  int stoodStill = 0;
  // Starts larger than any distance on a 9 x 5 grid, so the first measurement replaces it.
  float closest = 100;
  ASSERT_TRUE(RunUntil([&] {
    const engine::Vec3 before = b.GetTransform().Position();
    // Steps one frame itself, between the two position readings, so the difference is exactly one
    // frame's movement. A frame without movement while b is on the road and a has not been taken
    // out counts as waiting.
    engine::FrameLoop::Step(FRAME);
    if (b.GetMovementState() == MovementState::OnSpline && !TakenOut(a) &&
        glm::length(b.GetTransform().Position() - before) < 1e-6f)
      ++stoodStill;
    if (!TakenOut(a))
      closest =
          std::min(closest, glm::length(b.GetTransform().Position() - a.GetTransform().Position()));
    return TakenOut(b);
  }));
  EXPECT_EQ(b.GetWaiter(), &a);
  EXPECT_GT(stoodStill, 0);
  // 0.8 is the collider length of a one-cell car; two centres closer than that in one line would
  // mean the cars overlap.
  EXPECT_GT(closest, 0.8f) << "b never ran into a";
  EXPECT_EQ(takeOuts, (std::vector<std::string>{"a", "b"}));
}

TEST_F(VehicleScenarioTest, OfTwoCarsThatSeeEachOtherOnlyTheFirstWaits) {
  Load(Level(FOLLOW));
  vorn::Vehicle& a = Car("a");
  vorn::Vehicle& b = Car("b");
  // If each car waited for the other, both would stand forever. This preset is the one difference
  // from the start of the test above, where b does wait for a.
  a.SetWaiter(&b);  // a saw b first: b does not wait for a
  Start(a, +1);
  ASSERT_TRUE(RunUntil([&] { return a.GetMovementState() == MovementState::OnSpline; }));
  engine::FrameLoop::RunFrames(3);
  Start(b, +1);
  ASSERT_TRUE(RunUntil([&] { return TakenOut(a) && TakenOut(b); }));
  EXPECT_EQ(b.GetWaiter(), nullptr);
}

// What the slot bar does after taking a car: drive it into its slot and wait for the arrival.
engine::Routine DriveIntoSlot(vorn::Vehicle& car, engine::Vec3 slot, int& result) {
  // The caller sets result to -1 beforehand, so 0 or 1 also says that the drive is over. The slot
  // is passed by value because the routine outlives the statement that starts it, and b's slot is
  // a temporary. After the wait only result is touched, as the car may be destroyed by then.
  result = (co_await car.MoveToSlot(slot)) ? 1 : 0;
}

TEST_F(VehicleScenarioTest, ATakenCarDrivesIntoItsSlotOrTellsItDidNotArrive) {
  Load(Level(FOLLOW));
  vorn::Vehicle& a = Car("a");
  vorn::Vehicle& b = Car("b");
  Start(a, +1);
  Start(b, +1);
  ASSERT_TRUE(RunUntil([&] { return TakenOut(a) && TakenOut(b); }));
  const engine::Vec3 slot = board->SlotBar()->GetTransform().Position();
  int arrivedA = -1;
  int arrivedB = -1;
  engine::SharedRoutines::Start(DriveIntoSlot(a, slot, arrivedA));
  engine::SharedRoutines::Start(DriveIntoSlot(b, slot + engine::Vec3(1, 0, 0), arrivedB));
  // Gets both drives under way, so that b is destroyed in the middle of its own.
  engine::FrameLoop::RunFrames(5);
  engine::Object::Destroy(&b.GetGameObject());
  // The destroyed car's routine must still be resumed with a "no"; if it were left hanging,
  // arrivedB would stay at -1 and the wait would fail.
  ASSERT_TRUE(RunUntil([&] { return arrivedA >= 0 && arrivedB >= 0; }));
  EXPECT_EQ(arrivedA, 1);
  EXPECT_EQ(arrivedB, 0);
  EXPECT_NEAR(glm::length(a.GetTransform().Position() - slot), 0, 1e-3f);
  EXPECT_EQ(a.GetMovementState(), MovementState::OnSlot);
}

TEST_F(VehicleScenarioTest, LeavingBackwardsReversesOneCellPastTheRoadThenDrivesOn) {
  // Hits road cell (0, 2); the road leads down from there, so it reverses up to (0, 3) first.
  Load(Level(R"("cars": [{"id": "a", "cell": [1, 2], "facing": "right", "color": "Red"}])"));
  vorn::Vehicle& car = Car("a");
  Start(car, -1);
  float farthest = 0;
  ASSERT_TRUE(RunUntil([&] {
    // Measured only during the manoeuvre, so the later drive along the road cannot raise the
    // value. The car starts at z = 2.5 and must reach 3.5, the centre of row 3.
    if (car.GetMovementState() == MovementState::BackManeuver)
      farthest = std::max(farthest, car.GetTransform().Position().z);
    return TakenOut(car);
  }));
  EXPECT_NEAR(farthest, 3.5f, 0.05f);
}

TEST_F(VehicleScenarioTest, APipeWithAnEmptyQueueNeverPumps) {
  Load(Level(R"("pipes": [{"id": "p", "cell": [2, 2], "facing": "down", "queue": []}])"));
  vorn::Pipe& pipe = *board->FindPipe("p");
  engine::FrameLoop::RunFrames(60);
  EXPECT_EQ(pipe.EmittedCount(), 0);
  // An empty queue does not switch the pipe off: it goes on checking but has nothing to push out.
  EXPECT_TRUE(pipe.IsChecking());
  EXPECT_EQ(pipe.GetGameObject().GetComponentInChildren<engine::TextLabel3D>()->Text(), "0");
}

TEST_F(VehicleScenarioTest, ABarrelBreaksOnceAndOnlyOnceShown) {
  Load(Level(R"("barrels": [{"cell": [2, 2]}])"));
  ASSERT_EQ(board->Barrels().size(), 1u);
  vorn::Barrel& barrel = *board->Barrels()[0];
  // A neighbour's departure breaks a barrel only after Show; before that the call has no effect.
  barrel.NeigborDestroyAction();
  EXPECT_FALSE(barrel.Broken()) << "not shown yet";
  barrel.Show();
  barrel.NeigborDestroyAction();
  ASSERT_TRUE(barrel.Broken());
  // No frame runs between the two counts, so an equal number means the second break started no new
  // animation.
  const int tweens = engine::Tweens::ActiveCount();
  barrel.BreakBarrel();
  EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
  // Child 0 is the whole barrel and child 1 its pieces; breaking swaps which of them is active.
  engine::GameObject& fracture = barrel.GetTransform().GetChild(1).GetGameObject();
  EXPECT_TRUE(fracture.ActiveSelf());
  EXPECT_FALSE(barrel.GetTransform().GetChild(0).GetGameObject().ActiveSelf());
  const engine::Vec3 before = fracture.GetTransform().GetChild(0).Position();
  engine::FrameLoop::RunFrames(10);
  EXPECT_GT(glm::length(fracture.GetTransform().GetChild(0).Position() - before), 0.01f)
      << "the pieces fly apart";
}

// The reader refuses a lot without road on some side; a board built without it must still
// never let a car drive off the grid for good.
TEST_F(VehicleScenarioTest, ACarThatFindsNoRoadAheadComesBackAndStops) {
  // Filled in by hand instead of through Level, so the layout does not pass the reader that would
  // refuse it.
  vorn::LevelLayout layout;
  layout.id = "edge";
  layout.gridSize = {4, 4};
  layout.lotMin = {1, 1};
  layout.lotMax = {3, 3};  // touches the right border: no road there
  vorn::CarLayout car;
  car.id = "c";
  // Column 3 is the last of the four, so the first cell ahead of this car already lies outside the
  // grid.
  car.cell = {3, 2};
  car.facing = vorn::Facing::Right;
  layout.cars.push_back(car);
  Load(layout);
  vorn::Vehicle& edge = Car("c");
  const engine::Vec3 start = edge.GetTransform().Position();
  Start(edge, +1);
  ASSERT_TRUE(RunUntil([&] { return edge.GetMovementState() == MovementState::Idle; }, 5));
  engine::FrameLoop::RunFrames(2);
  // Unlike a bump, which leaves the car where it stopped, this brings it back to its own spot.
  EXPECT_LT(glm::length(edge.GetTransform().Position() - start), 0.01f);
  EXPECT_TRUE(takeOuts.empty());
  EXPECT_TRUE(edge.Drag(edge.GetTransform().Forward() * 1.0f)) << "it can be dragged again";
}
