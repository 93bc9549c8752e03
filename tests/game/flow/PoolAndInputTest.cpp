/*
 * Drives the in-game object pools and the touch input the way a played level does. The pool tests
 * spawn and despawn Spark components through SparkPool and check which controller
 * GamePlayPoolSystem reaches when it despawns everything. The input tests inject touches, step
 * frames and compare the log that InputJournal builds from the events with an expected sequence.
 * Injected touches show up in that log only after Frame(), and only while a level is loaded, so a
 * test sends LevelLoaded() before the touches it expects to see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTest.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/InputSystem.h"
#include "game/flow/PoolControllers.h"

namespace vorn {
namespace {

using flowtest::FlowTest;

// Has no behaviour of its own, so the pool tests depend only on the object's active flag and
// position.
class Spark final : public engine::Component {};
// Gives the tests a controller class of their own, since GamePlayPoolSystem looks controllers up
// by class.
class SparkPool final : public BaseInGamePoolController<Spark> {};

engine::Template SparkTemplate() {
  return engine::Template::Of<Spark>(
      "Spark", [](engine::GameObject& root) -> Spark& { return root.AddComponent<Spark>(); });
}

using PoolTest = FlowTest;

TEST_F(PoolTest, AControllerReturnsWhatItHandedOutAndNothingElse) {
  SparkPool& pool = engine::GameObject::Create("Pool").AddComponent<SparkPool>();
  const engine::Template spark = SparkTemplate();
  Spark& first = pool.Spawn<Spark>(spark, nullptr);
  Spark& second = pool.Spawn<Spark>(spark, engine::Vec3(1, 2, 3), engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(second.GetTransform().Position(), engine::Vec3(1, 2, 3));
  pool.Despawn(first);
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  // Same component class as the pooled ones but never spawned by the pool, so only the pool's own
  // record can tell it apart.
  Spark& stranger = engine::GameObject::Create("Stranger").AddComponent<Spark>();
  pool.Despawn(stranger);
  EXPECT_TRUE(stranger.GetGameObject().ActiveSelf()) << "not handed out by this controller";
  // Two were spawned and first went back, which leaves second; the stranger must not have changed
  // the list.
  ASSERT_EQ(pool.SpawnedObjects().size(), 1u);

  // The system finds the pool through its registration, so second is switched off without being
  // named here.
  Vorn::GetSystem<GamePlayPoolSystem>()->DespawnAll();
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
  EXPECT_TRUE(pool.SpawnedObjects().empty());
}

TEST_F(PoolTest, OnlyTheFirstEnabledControllerOfAClassIsRegisteredWhileEnabled) {
  GamePlayPoolSystem& pools = *Vorn::GetSystem<GamePlayPoolSystem>();
  SparkPool& first = engine::GameObject::Create("First").AddComponent<SparkPool>();
  SparkPool& second = engine::GameObject::Create("Second").AddComponent<SparkPool>();
  // Both controllers are enabled at this point; the later one does not replace the entry of the
  // first.
  EXPECT_EQ(pools.GetPoolManager<SparkPool>(), &first);
  first.GetGameObject().SetActive(false);
  // Second is still enabled, yet it does not move up into the place that first leaves empty.
  EXPECT_EQ(pools.GetPoolManager<SparkPool>(), nullptr) << "removal goes by class";
  first.GetGameObject().SetActive(true);
  EXPECT_EQ(pools.GetPoolManager<SparkPool>(), &first);

  // A disabled controller is out of the level loader's reach.
  first.GetGameObject().SetActive(false);
  // Registration happens on enabling, so second has to be switched off and on again to take the
  // entry that is now free.
  second.SetEnabled(false);
  second.SetEnabled(true);
  // A controller on an inactive object can still spawn. The Spark goes on the list of first while
  // second holds the registration, so DespawnAll passes it by.
  Spark& kept = first.Spawn<Spark>(SparkTemplate(), nullptr);
  pools.DespawnAll();
  EXPECT_TRUE(kept.GetGameObject().ActiveSelf());
}

// Every input event in order, with the finger that caused it.
struct InputJournal {
  std::vector<std::string> lines;
  void Add(const char* what, const engine::Finger& f) {
    lines.push_back(std::string(what) + " " + std::to_string(f.Index()));
  }
  // No finger goes into this entry, so it reads "first" without an index, unlike the others.
  void First(const FirstInputEvent&) { lines.emplace_back("first"); }
  void Down(const PointerDownEvent& e) { Add("down", e.GetFinger()); }
  void Up(const PointerUpEvent& e) { Add("up", e.GetFinger()); }
  void Tap(const PointerTapEvent& e) { Add("tap", e.GetFinger()); }
  void Began(const PanBeganEvent& e) { Add("began", e.GetFinger()); }
  void Executing(const PanExecutingEvent& e) { Add("pan", e.GetFinger()); }
  void Ended(const PanEndedEvent& e) { Add("ended", e.GetFinger()); }
  InputJournal() {
    EventManager::Register<&InputJournal::First>(*this);
    EventManager::Register<&InputJournal::Down>(*this);
    EventManager::Register<&InputJournal::Up>(*this);
    EventManager::Register<&InputJournal::Tap>(*this);
    EventManager::Register<&InputJournal::Began>(*this);
    EventManager::Register<&InputJournal::Executing>(*this);
    EventManager::Register<&InputJournal::Ended>(*this);
  }
};

class InputSystemTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The first input after a level load is what brings the game into play, which IsGamePlaying
    // and GamesStarted report to the tests.
    states = &Authored<GameStateSystem>("GameStateSystem", [](GameStateSystem& s) {
      s.gameStates.push_back(std::make_unique<GameInitialState>());
      s.gameStates.push_back(std::make_unique<GameReadyState>());
      s.gameStates.push_back(std::make_unique<GamePlayingState>());
    });
    input = Vorn::GetSystem<InputSystem>();
    // A button in the middle of the screen: 440..640 x 910..1010.
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& button = engine::RectTransform::Create("Button", &canvas.GetTransform());
    // No position is set, so the rectangle lies around the screen centre (540, 960): 540 ± 100 and
    // 960 ± 50 give the range above.
    button.SetSizeDelta({200, 100});
    button.GetGameObject().AddComponent<engine::Image>();
  }
  // The null level is enough here, as the input tests need only the event and no board.
  static void LevelLoaded() { EventManager::Send(LevelLoadedEvent::Create(nullptr)); }

  GameStateSystem* states = nullptr;
  InputSystem* input = nullptr;
};

// At y 400 this lies well below the button's lower edge at 910, so it never counts as a touch on
// the UI.
constexpr engine::Vec2 BOARD{540, 400};
constexpr engine::Vec2 BUTTON{540, 960};

TEST_F(InputSystemTest, InputFlowsOnlyBetweenALevelLoadAndItsUnload) {
  InputJournal journal;
  engine::Touch::InjectDown(0, BOARD);
  engine::Touch::InjectUp(0);
  Frame();
  EXPECT_TRUE(journal.lines.empty()) << "no level loaded yet";

  LevelLoaded();
  EXPECT_TRUE(input->IsEnabled());
  engine::Touch::InjectDown(0, BOARD);
  Frame();
  engine::Touch::InjectUp(0);
  Frame();
  // The first frame gives "first", "down", "began" and one "pan"; the second pans once more before
  // the tap, the up and the end.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"first", "down 0", "began 0", "pan 0", "pan 0",
                                                     "tap 0", "up 0", "ended 0"}));
  EXPECT_TRUE(states->IsGamePlaying());

  journal.lines.clear();
  engine::Touch::InjectDown(0, BOARD);
  Frame();
  EXPECT_EQ(journal.lines.front(), "down 0") << "the first input comes once per level";
  EXPECT_EQ(states->GamesStarted(), 1);
  // The level goes away while the finger is still down, so the up that follows belongs to a press
  // from before the unload.
  EventManager::Send(LevelUnloadedEvent::Create());
  // Cleared after the unload, so only what the release itself causes is checked.
  journal.lines.clear();
  engine::Touch::InjectUp(0);
  Frame();
  EXPECT_TRUE(journal.lines.empty()) << "not even the finger's up";

  LevelLoaded();
  engine::Touch::InjectDown(0, BOARD);
  Frame();
  EXPECT_EQ(journal.lines.front(), "first") << "each load re-arms the first input";
}

TEST_F(InputSystemTest, ATouchOnTheUiStartsNothingButItsUpIsStillSent) {
  InputJournal journal;
  LevelLoaded();
  engine::Touch::InjectDown(0, BUTTON);
  Frame();
  engine::Touch::InjectUp(0);
  Frame();
  // The down, the pan and the tap are all withheld and the press does not count as the first
  // input, so the game does not start either.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"up 0"}));
  EXPECT_FALSE(states->IsGamePlaying());
}

TEST_F(InputSystemTest, TheFirstFingerUpEndsThePanOfBothFingers) {
  InputJournal journal;
  LevelLoaded();
  engine::Touch::InjectDown(0, BOARD);
  Frame();
  engine::Touch::InjectDown(1, {700, 300});
  Frame();
  engine::Touch::InjectUp(0);
  Frame();
  // Finger 1 is still down and moves here, so its silence comes from the ended pan and not from a
  // finger at rest. It gets no "ended" entry of its own.
  engine::Touch::InjectMove(1, {720, 320});
  Frame();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"first", "down 0", "began 0", "pan 0",           // frame 1
                                      "down 1", "began 1", "pan 0", "pan 1",           // frame 2
                                      "pan 0", "pan 1", "tap 0", "up 0", "ended 0"}))  // frame 3
      << "finger 1 pans no more in frame 4";
}

}  // namespace
}  // namespace vorn
