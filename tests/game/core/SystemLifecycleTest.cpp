/*
 * Checks the order in which systems are set up, looked up and torn down, using systems that log
 * each hook and a fake save system that logs each call. Adding a system runs defaults, the merge
 * into the save, the load and Initialize; a lookup finds or creates a system and returns it after
 * that same sequence. Destroying one saves its fields, unless the game is quitting or the registry
 * host is missing. Two static logs are compared: one holds the hooks alone, the other mixes them
 * with the save calls. Both must be cleared before a test, or again within it to look at a single
 * phase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSaveSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/BaseSystem.h"
#include "game/core/SaveRecord.h"
#include "game/core/Vorn.h"
#include "support/GameTest.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Steps of every test system, in the order they ran ("Level.SetDefaults", "Save"...).
std::vector<std::string> steps;

// A record field beside the plain number, so that cloning and assigning records is exercised as
// well as scalar values.
struct History final : vorn::SaveRecordOf<History> {
  static constexpr std::string_view KIND = "History";
  std::vector<std::string> states;
};

// A system with two saved fields that records each hook it gets.
template <class Self>
class RecordingSystem : public vorn::BaseSystem<Self> {
 public:
  int number = 0;
  History history;
  // Set by the Initialize hook itself, so it can differ from the base class's IsInitialized(), as
  // it does for a rejected duplicate.
  bool initialized = false;

  // Keys start with the type's short name, such as "LevelSystem.Number", so systems that share
  // this base class don't overwrite one another's fields in the map.
  void VisitSaved(vorn::SaveVisitor& visitor) override {
    visitor.Field(std::string(Prefix()) + ".Number", number);
    visitor.Field(std::string(Prefix()) + ".History", history);
  }
  void Initialize() override {
    Step("Initialize");
    initialized = true;
  }
  void DeInitialize() override { Step("DeInitialize"); }
  void PostLoad() override { Step("PostLoad"); }
  void PreSave() override { Step("PreSave"); }

 protected:
  void SetDefaults() override {
    Step("SetDefaults");
    // Tests tell the default 7 apart from seeded or changed values such as 42, 3 and 99.
    number = 7;
    history.states = {"Initial"};
  }
  void Step(const char* what) {
    steps.push_back(std::string(Prefix()) + "." + what);
    // Logged a second time among the save calls, so a test can check how hooks and save steps
    // interleave.
    FakeSaveSystem::calls.push_back(steps.back());
  }

 private:
  static std::string_view Prefix() { return vorn::ShortTypeName<Self>(); }
};

class LevelSystem final : public RecordingSystem<LevelSystem> {};
class WindowSystem final : public RecordingSystem<WindowSystem> {};

// Looks the window system up from its own start-up, as the game-state machine does.
class GameStateSystem final : public RecordingSystem<GameStateSystem> {
 public:
  static constexpr int HOOK_ORDER = vorn::SystemHookOrder::GAME_STATE_SYSTEM;
  bool windowsReadyWhenLookedUp = false;
  int windowNumberWhenLookedUp = 0;

  void Initialize() override {
    // The base hook goes first, so this system's own step is logged before those of the window
    // system that the lookup below starts.
    RecordingSystem::Initialize();
    WindowSystem* windows = vorn::Vorn::GetSystem<WindowSystem>();
    // Recorded at the moment of the lookup; checking after the test's set-up would also pass if
    // the window system had been initialised later.
    windowsReadyWhenLookedUp = windows != nullptr && windows->initialized;
    windowNumberWhenLookedUp = windows != nullptr ? windows->number : 0;
  }
};

class SystemLifecycleTest : public GameTest {
 protected:
  // The static logs and map carry over from earlier tests, so they are emptied before the save
  // service is bound.
  void SetUp() override {
    GameTest::SetUp();
    steps.clear();
    FakeSaveSystem::data.clear();
    FakeSaveSystem::calls.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, FakeSaveSystem>();
  }

  // Creates the live registry that a test needs when systems are to be saved on destruction.
  // Without it HasInstance() is false and nothing is copied.
  static engine::GameObject& HostRegistry() {
    engine::GameObject& host = engine::GameObject::Create("Vorn");
    host.AddComponent<vorn::Vorn>();
    return host;
  }
};

TEST_F(SystemLifecycleTest, InitialisationRegistersSetsDefaultsMergesLoadsThenStarts) {
  // Seeded before the system exists, so the default 7 meets a stored value when it is merged.
  FakeSaveSystem::data["LevelSystem.Number"] = 42;
  LevelSystem& level = engine::GameObject::Create("Level").AddComponent<LevelSystem>();

  // The first system pulls the save system forward when it merges its defaults, which go in
  // under the absent key only; the saved number wins over the default.
  EXPECT_NE(vorn::Vorn::GetSystem<FakeSaveSystem>(), nullptr);
  // The first SaveDefaults and Load belong to the save system's own start-up, the second pair to
  // the level system that called for it.
  EXPECT_THAT(FakeSaveSystem::calls,
              ElementsAre("LevelSystem.SetDefaults", "SaveDefaults", "Load", "SaveDefaults", "Load",
                          "LevelSystem.PostLoad", "LevelSystem.Initialize"));
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), &level);
  EXPECT_EQ(level.number, 42);
  EXPECT_EQ(std::get<int>(FakeSaveSystem::data["LevelSystem.Number"]), 42);
  // No history was saved, so here the default did go into the map and came back with the load.
  ASSERT_TRUE(FakeSaveSystem::data.contains("LevelSystem.History"));
  EXPECT_THAT(level.history.states, ElementsAre("Initial"));
}

TEST_F(SystemLifecycleTest, LookupFromInitializeReturnsAFullyInitialisedSystem) {
  FakeSaveSystem::data["WindowSystem.Number"] = 3;
  GameStateSystem& states = engine::GameObject::Create("States").AddComponent<GameStateSystem>();

  EXPECT_TRUE(states.windowsReadyWhenLookedUp);
  EXPECT_EQ(states.windowNumberWhenLookedUp, 3);
  // The window system's whole sequence follows GameStateSystem.Initialize because it runs inside
  // that hook's lookup.
  EXPECT_THAT(steps, ElementsAre("GameStateSystem.SetDefaults", "GameStateSystem.PostLoad",
                                 "GameStateSystem.Initialize", "WindowSystem.SetDefaults",
                                 "WindowSystem.PostLoad", "WindowSystem.Initialize"));
}

TEST_F(SystemLifecycleTest, InitRunsTheSequenceOnce) {
  LevelSystem& level = engine::GameObject::Create("Level").AddComponent<LevelSystem>();
  // Adding the component has already run the sequence, so both of these calls must leave the steps
  // as they are.
  level.Init();
  level.Init();
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), &level);
  EXPECT_THAT(steps, ElementsAre("LevelSystem.SetDefaults", "LevelSystem.PostLoad",
                                 "LevelSystem.Initialize"));
}

TEST_F(SystemLifecycleTest, DuplicateRegistrationThrowsAndTheFirstStays) {
  HostRegistry();
  LevelSystem& first = engine::GameObject::Create("First").AddComponent<LevelSystem>();
  first.number = 11;
  engine::GameObject& second = engine::GameObject::Create("Second");
  // The exception leaves AddComponent, but the component stays attached to the object, as the next
  // lines rely on.
  EXPECT_THROW(second.AddComponent<LevelSystem>(), vorn::DuplicateSystemError);

  LevelSystem* duplicate = second.GetComponent<LevelSystem>();
  ASSERT_NE(duplicate, nullptr);
  // The base class counts the duplicate as initialised although its Initialize hook never ran.
  EXPECT_TRUE(duplicate->IsInitialized());
  EXPECT_FALSE(duplicate->initialized);
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), &first);

  // Destroying the rejected one neither unregisters the live system nor copies its own
  // never-loaded fields over the saved ones.
  steps.clear();
  FakeSaveSystem::calls.clear();
  engine::Object::DestroyImmediate(&second);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(FakeSaveSystem::calls.empty());
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), &first);
}

TEST_F(SystemLifecycleTest, SystemInNoSceneIsCreatedOnLookupOnAnObjectNamedAfterItsType) {
  engine::GameObject& host = HostRegistry();
  engine::Scene& gameScene = engine::SceneManager::CreateScene("Game");
  // Makes the active scene differ from the host's, so that the scene check below can tell the two
  // apart.
  engine::SceneManager::SetActiveScene(&gameScene);

  LevelSystem* level = vorn::Vorn::GetSystem<LevelSystem>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->initialized);
  EXPECT_EQ(level->GetGameObject().Name(), "LevelSystem");
  // With the registry host, beside it in the start scene rather than in the game scene.
  EXPECT_EQ(level->GetGameObject().GetScene(), host.GetScene());
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), level);
}

TEST_F(SystemLifecycleTest, SystemFoundInASceneBeforeItsCreationHookIsInitialisedByTheLookup) {
  LevelSystem* looked = nullptr;
  engine::SceneManager::RegisterScene("Scenes/Start", [&](engine::Scene& scene) {
    LevelSystem& level = engine::GameObject::Create("Level", scene).AddComponent<LevelSystem>();
    // Looks the system up while the scene is still being built. The single sequence in the steps
    // below shows that the later creation hook does not initialise it again.
    looked = vorn::Vorn::GetSystem<LevelSystem>();
    EXPECT_TRUE(level.initialized);
  });
  engine::SceneManager::LoadScene("Scenes/Start");
  ASSERT_NE(looked, nullptr);
  EXPECT_EQ(looked->GetGameObject().Name(), "Level");
  EXPECT_THAT(steps, ElementsAre("LevelSystem.SetDefaults", "LevelSystem.PostLoad",
                                 "LevelSystem.Initialize"));
}

TEST_F(SystemLifecycleTest, DestroyedSystemIsUnregisteredSavedAndReplacedOnTheNextLookup) {
  HostRegistry();
  LevelSystem& level = engine::GameObject::Create("Level").AddComponent<LevelSystem>();
  // Changed in memory only; the value can reach the map just through the save made on destruction.
  level.number = 99;
  steps.clear();
  engine::Object::DestroyImmediate(&level.GetGameObject());

  // DeInitialize comes before PreSave, so the fields are stored as the shutdown hook left them.
  EXPECT_THAT(steps, ElementsAre("LevelSystem.DeInitialize", "LevelSystem.PreSave"));
  EXPECT_EQ(std::get<int>(FakeSaveSystem::data["LevelSystem.Number"]), 99);

  // Another live component of the type is found first; without one, a new one is made.
  LevelSystem& other = engine::GameObject::Create("Other").AddComponent<LevelSystem>();
  EXPECT_EQ(vorn::Vorn::GetSystem<LevelSystem>(), &other);
  // The new system loads what the destroyed one saved, 99, in place of its default 7.
  EXPECT_EQ(other.number, 99);
  engine::Object::DestroyImmediate(&other.GetGameObject());
  LevelSystem* created = vorn::Vorn::GetSystem<LevelSystem>();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetGameObject().Name(), "LevelSystem");
}

TEST_F(SystemLifecycleTest, DestroyedSaveSystemSavesItselfAndMakesNoOther) {
  HostRegistry();
  engine::GameObject::Create("Level").AddComponent<LevelSystem>();
  FakeSaveSystem* save = vorn::Vorn::GetSystem<FakeSaveSystem>();
  ASSERT_NE(save, nullptr);
  FakeSaveSystem::calls.clear();

  engine::Object::DestroyImmediate(&save->GetGameObject());
  // A single Save also shows that no replacement was started: a new save system would have logged
  // SaveDefaults and Load.
  EXPECT_THAT(FakeSaveSystem::calls, ElementsAre("Save"));
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<FakeSaveSystem>().empty());
}

TEST_F(SystemLifecycleTest, DestructionDuringQuitOrWithoutRegistryHostCopiesNothing) {
  struct Case {
    const char* name;
    // Selects the way the registry becomes unavailable: with a host the test quits the game,
    // without one there was never an instance.
    bool host;
  };
  for (const Case& c : {Case{"during quit", true}, Case{"without a registry host", false}}) {
    SCOPED_TRACE(c.name);
    // The framework has already set the fixture up once, so each case tears it down and starts
    // afresh; the last case is left to the framework's own TearDown.
    TearDown();
    SetUp();
    if (c.host) HostRegistry();
    LevelSystem& level = engine::GameObject::Create("Level").AddComponent<LevelSystem>();
    EXPECT_EQ(vorn::Vorn::HasInstance(), c.host);
    level.number = 99;
    if (c.host) engine::FrameLoop::Quit();
    // After Quit() the registry reads as absent although its host object was not destroyed.
    EXPECT_FALSE(vorn::Vorn::HasInstance());

    steps.clear();
    FakeSaveSystem::calls.clear();
    engine::Object::DestroyImmediate(&level.GetGameObject());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(FakeSaveSystem::calls.empty());
    // The map still holds the default merged at start-up; the 99 set in memory was dropped.
    EXPECT_EQ(std::get<int>(FakeSaveSystem::data["LevelSystem.Number"]), 7);
    // The registration left behind reads as absent rather than dangling: a new one is made.
    LevelSystem* replacement = vorn::Vorn::GetSystem<LevelSystem>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->GetGameObject().Name(), "LevelSystem");
  }
}

TEST_F(SystemLifecycleTest, StartSceneInitialisesByHookOrderAndPullsDependenciesForward) {
  engine::SceneManager::RegisterScene("Scenes/Start", [](engine::Scene& scene) {
    // Built in the reverse of the start-up order.
    engine::GameObject::Create("Level", scene).AddComponent<LevelSystem>();
    engine::GameObject::Create("States", scene).AddComponent<GameStateSystem>();
    engine::GameObject::Create("Save", scene).AddComponent<FakeSaveSystem>();
    engine::GameObject::Create("Vorn", scene).AddComponent<vorn::Vorn>();
  });
  engine::SceneManager::LoadScene("Scenes/Start");

  // The save system comes first and the level system last, although the level was built first. The
  // window system is in no scene: the game-state system's lookup creates it between the two.
  EXPECT_THAT(
      FakeSaveSystem::calls,
      ElementsAre("SaveDefaults", "Load", "GameStateSystem.SetDefaults", "SaveDefaults", "Load",
                  "GameStateSystem.PostLoad", "GameStateSystem.Initialize",
                  "WindowSystem.SetDefaults", "SaveDefaults", "Load", "WindowSystem.PostLoad",
                  "WindowSystem.Initialize", "LevelSystem.SetDefaults", "SaveDefaults", "Load",
                  "LevelSystem.PostLoad", "LevelSystem.Initialize"));
  EXPECT_TRUE(vorn::Vorn::HasInstance());
  EXPECT_EQ(vorn::Vorn::GetSystem<WindowSystem>()->GetGameObject().GetScene(),
            engine::SceneManager::GetSceneByPath("Scenes/Start"));
}

TEST_F(SystemLifecycleTest, WithoutASaveSystemTheSaveStepsDoNothingAndTheLogSaysWhatToInstall) {
  // Takes away the binding made in SetUp by restoring an empty one.
  vorn::Vorn::RestoreService<vorn::ISaveService>({});
  const engine::LogCapture log;
  LevelSystem& level = engine::GameObject::Create("Level").AddComponent<LevelSystem>();
  // A second system needs the missing service too, which shows that the error is not logged again.
  static_cast<void>(engine::GameObject::Create("Windows").AddComponent<WindowSystem>());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "once per service, not once per lookup";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "No vorn::ISaveService is installed: bind it with "
                           "Vorn::InstallService<vorn::ISaveService, System>()"));
  // There is no PostLoad step, since without a save service nothing was loaded; the defaults from
  // SetDefaults stay in place.
  EXPECT_THAT(steps, ElementsAre("LevelSystem.SetDefaults", "LevelSystem.Initialize",
                                 "WindowSystem.SetDefaults", "WindowSystem.Initialize"));
  EXPECT_EQ(level.number, 7);
  EXPECT_TRUE(FakeSaveSystem::data.empty());
}

// Uses the plain fixture: these tests add no saved systems, so no save service is bound.
class SingletonTest : public GameTest {};

TEST_F(SingletonTest, SecondInstanceIsDestroyedAndTheFirstStaysLive) {
  engine::LogCapture log;
  vorn::Vorn& first = engine::GameObject::Create("Vorn").AddComponent<vorn::Vorn>();
  engine::GameObject& other = engine::GameObject::Create("Other");
  other.AddComponent<vorn::Vorn>();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Another instance of 'vorn::Vorn' already exists! Destroying self..."));
  // The second component is destroyed while the object that carried it stays usable.
  EXPECT_EQ(other.GetComponent<vorn::Vorn>(), nullptr);
  EXPECT_TRUE(vorn::Vorn::HasInstance());
  EXPECT_TRUE(vorn::Vorn::IsInitialized());
  EXPECT_EQ(vorn::Vorn::Instance(), &first);
}

TEST_F(SingletonTest, InstanceIsCreatedOnDemandAndGoneAfterShutdown) {
  vorn::Vorn* created = vorn::Vorn::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetGameObject().Name(), "Vorn");
  EXPECT_EQ(created->GetGameObject().GetScene(), &engine::SceneManager::PersistentScene());
  EXPECT_EQ(vorn::Vorn::Instance(), created);

  engine::LogCapture log;
  engine::Object::DestroyImmediate(&created->GetGameObject());
  EXPECT_FALSE(vorn::Vorn::HasInstance());
  EXPECT_FALSE(vorn::Vorn::IsInitialized());
  // Before the first creation Instance() made an object on demand; once that one is destroyed it
  // returns null and logs a warning, so callers during shutdown have to expect null.
  EXPECT_EQ(vorn::Vorn::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Singleton Instance 'vorn::Vorn' already destroyed. Returning null."));
}

}  // namespace
}  // namespace coretest
