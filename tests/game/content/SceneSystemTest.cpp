/*
 * Checks how the scene system opens, orders and closes scenes and which events it sends on the
 * way. SetUp registers empty scenes and configures the system while its object is inactive; the
 * first frame then adds the permanent scenes and hands over to the level service. Later loads name
 * an order index, and the scenes from that index on are unloaded before the new one is added. A
 * journal of event lines records the order in which all this is announced. The tests that load
 * scenes step one frame first, to get the start-up work out of the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/content/SceneSystem.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/SceneEvents.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 1.0f / 60.0f;

// Stands in for the level system the scene system hands over to.
class HandOverTarget final : public BaseSystem<HandOverTarget>, public ILevelService {
 public:
  // Static so that tests can read it without a pointer to the installed service. It outlives a
  // single test, hence the reset in SetUp.
  static inline int loads = 0;
  void ConfigureAndLoadLevel() override { ++loads; }
  [[nodiscard]] int HighestLevelNumber() const override { return 1; }
  [[nodiscard]] bool IsLevelReady() const override { return true; }
};

// Writes four event types into one list, so their order relative to each other can be compared as
// well. Events sent before it is constructed are missed, which lets a test journal just the load
// it cares about.
struct SceneJournal {
  std::vector<std::string> lines;
  void Loaded(const SceneLoadedEvent& e) { lines.push_back("loaded " + e.GetScene().Name()); }
  void Unloaded(const SceneUnloadedEvent& e) { lines.push_back("unloaded " + e.GetScene().Name()); }
  void GameLoaded(const GameSceneLoadedEvent& e) {
    lines.push_back("game loaded " + e.GetScene().Name());
  }
  void GameUnloaded(const GameSceneUnloadedEvent& e) {
    lines.push_back("game unloaded " + e.GetScene().Name());
  }
  SceneJournal() {
    EventManager::Register<&SceneJournal::Loaded>(*this);
    EventManager::Register<&SceneJournal::Unloaded>(*this);
    EventManager::Register<&SceneJournal::GameLoaded>(*this);
    EventManager::Register<&SceneJournal::GameUnloaded>(*this);
  }
};

class SceneSystemTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    HandOverTarget::loads = 0;
    for (const char* path : {"scenes/A.scene", "scenes/B.scene", "scenes/New.scene",
                             "scenes/UI.scene", "levels/Game.scene"})
      engine::SceneManager::RegisterScene(path, [](engine::Scene&) {});
    engine::GameObject& object = engine::GameObject::Create("SceneSystem");
    // Kept inactive until both scene lists are filled, so that activation finds the system fully
    // configured.
    object.SetActive(false);
    scenes = &object.AddComponent<SceneSystem>();
    // "scenes/None" is not registered, so the list holds one scene that can open and one that
    // cannot. The first frame must still report UI and hand over.
    scenes->permanentScenes = {SceneReference("scenes/UI.scene"), SceneReference("scenes/None")};
    scenes->gameScenes = {SceneReference("levels/Game.scene")};
    object.SetActive(true);
  }
  void TearDown() override { GameTest::TearDown(); }
  // Loads `path` at `index` and runs until its callback.
  void Load(const std::string& path, int index) {
    // Returning once the callback has run lets a test read the scene order straight afterwards.
    // The limit of 60 frames is one simulated second.
    bool loaded = false;
    scenes->LoadScene(path, index, LoadingType::None, [&] { loaded = true; });
    ASSERT_TRUE(engine::FrameLoop::RunUntil([&] { return loaded; }, 60, DELTA)) << path;
  }
  static void Frame() { engine::FrameLoop::Step(DELTA); }

  SceneSystem* scenes = nullptr;
};

TEST_F(SceneSystemTest, TheFirstFrameAddsThePermanentScenesAndHandsOverAtItsEnd) {
  // Has to be in place before the first frame, since the hand-over happens at the end of it.
  Vorn::InstallService<ILevelService, HandOverTarget>();
  SceneJournal journal;
  // Starts as true, so the later check also fails if the render handler is not reached.
  bool handedOverDuringTheFrame = true;
  const int id = engine::FrameLoop::AddPhaseHandler(
      engine::LoopPhase::Render, [&] { handedOverDuringTheFrame = HandOverTarget::loads > 0; });
  Frame();
  // The handler writes to a local of this test, so it is removed before more frames run.
  engine::FrameLoop::RemovePhaseHandler(id);
  EXPECT_FALSE(handedOverDuringTheFrame);
  EXPECT_EQ(HandOverTarget::loads, 1);
  EXPECT_TRUE(scenes->IsSceneOpen("scenes/UI.scene"));
  EXPECT_TRUE(scenes->ActiveScenes().empty()) << "permanent scenes are not ordered";
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded UI"}));
  // A second frame must not hand over again.
  Frame();
  EXPECT_EQ(HandOverTarget::loads, 1);
}

TEST_F(SceneSystemTest, ALoadReplacesTheScenesFromItsOrderIndexOnNewestFirst) {
  Frame();
  Load("scenes/A.scene", 0);
  Load("scenes/B.scene", 1);
  EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"scenes/A.scene", "scenes/B.scene"}));
  EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "B");

  SceneJournal journal;
  // Index 0 covers both open scenes. They go from the end of the list, B before A, and New is
  // announced only after both are gone.
  Load("scenes/New.scene", 0);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"unloaded B", "unloaded A", "loaded New"}));
  EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"scenes/New.scene"}));
  EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "New");

  // Index 1 equals the length of the list, so nothing is unloaded and A is appended.
  Load("scenes/A.scene", 1);
  EXPECT_EQ(scenes->ActiveScenes(),
            (std::vector<std::string>{"scenes/New.scene", "scenes/A.scene"}));

  // The entry at the index was closed by someone else: nothing is unloaded.
  engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByPath("scenes/New.scene"));
  Frame();
  // The list still shows New at index 0 although that scene is closed. The load therefore leaves A
  // open and appends B, giving New, A, B instead of B alone.
  Load("scenes/B.scene", 0);
  EXPECT_EQ(scenes->ActiveScenes(),
            (std::vector<std::string>{"scenes/New.scene", "scenes/A.scene", "scenes/B.scene"}));
  EXPECT_TRUE(scenes->IsSceneOpen("A"));
}

TEST_F(SceneSystemTest, GameScenesAreAnnouncedWithTheirOwnEventFirst) {
  Frame();
  SceneJournal journal;
  // A game scene is announced twice each way, with the game event before the general one. A is not
  // in gameScenes, so its load gives a single line.
  Load("levels/Game.scene", 0);
  Load("scenes/A.scene", 0);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"game loaded Game", "loaded Game", "game unloaded Game",
                                      "unloaded Game", "loaded A"}));
}

TEST_F(SceneSystemTest, AnInvalidSceneIsRefusedWithAWarningAndNoCallback) {
  Frame();
  Load("scenes/A.scene", 0);
  engine::LogCapture log;
  bool called = false;
  // Called directly because the Load helper waits for a callback, which must not come here. Ten
  // frames give a wrong callback time to show itself.
  scenes->LoadScene("scenes/Missing.scene", 0, LoadingType::None, [&] { called = true; });
  engine::FrameLoop::RunFrames(10, DELTA);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "scenes/Missing.scene is not a valid scene!"));
  EXPECT_FALSE(called);
  EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"scenes/A.scene"}));
  scenes->LoadScene("scenes/B.scene", 1, LoadingType::None, nullptr);
  engine::FrameLoop::RunFrames(5, DELTA);
  EXPECT_TRUE(scenes->IsSceneOpen("scenes/B.scene")) << "a load without a callback completes";
}

TEST_F(SceneSystemTest, ASceneIsValidByItsBuildPathOrItsBareName) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Accepted are the full registered path and the file name without folder and extension.
  // "A.scene" keeps its extension, "enes/A.scene" is merely the tail of a path, and "a" differs in
  // case, so all three are refused.
  for (const Case c : {Case{"scenes/A.scene", true}, Case{"A", true}, Case{"A.scene", false},
                       Case{"scenes", false}, Case{"enes/A.scene", false}, Case{"a", false}}) {
    EXPECT_EQ(scenes->IsSceneValid(c.name), c.valid) << c.name;
  }
}

}  // namespace
}  // namespace vorn
