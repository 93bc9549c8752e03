/*
 * Runs whole level changes through the scene, window and level systems, frame by frame, and
 * compares the order of their steps. SetUp registers a game scene with spawners, a loading window,
 * and a level list served by two controllers. The level and scene events and the scene's spawner
 * all write to the Journal, which marks the steps taken behind the loading window. StartUp has to
 * come first, as it brings in the level at position 1; Load then changes to a chosen position and
 * waits for the change to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowTest.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SceneSystem.h"
#include "game/core/EventManager.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/SceneEvents.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/flow/LevelControllers.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/PoolControllers.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

using flowtest::FlowTest;

constexpr const char* GAME = "test/Game.scene";

struct Journal;
// Lets the spawner, which the scene builds by itself, reach the log of the running test. It is
// null when a test keeps no journal, so users check it first. Only one Journal may live at a time,
// since each sets this pointer and its destructor clears it.
Journal* journal = nullptr;

// The order of what a level change does, and whether the loading window covered each step.
struct Journal {
  std::vector<std::string> lines;
  // Cover is judged at the moment of the step, so the mark tells what the player would see then. A
  // window that does not exist yet counts as no cover.
  void Add(const std::string& line) {
    const LoadingWindow* cover = Vorn::GetSystem<WindowSystem>()->Get<LoadingWindow>();
    lines.push_back(line + (cover != nullptr && cover->IsVisible() ? " (covered)" : ""));
  }
  void OnLoaded(const LevelLoadedEvent&) { Add("level loaded"); }
  void OnUnloaded(const LevelUnloadedEvent&) { Add("level unloaded"); }
  void OnGameScene(const GameSceneLoadedEvent&) { Add("game scene"); }
  Journal() {
    journal = this;
    EventManager::Register<&Journal::OnLoaded>(*this);
    EventManager::Register<&Journal::OnUnloaded>(*this);
    EventManager::Register<&Journal::OnGameScene>(*this);
  }
  ~Journal() { journal = nullptr; }
};

// A spawn manager of the game scene that reports to the journal.
class ReportingSpawner final : public LevelDataSpawnController {
 public:
  void Spawn(LevelData& data) override {
    if (journal != nullptr) journal->Add("spawn " + data.ID());
  }
  void Despawn() override {
    if (journal != nullptr) journal->Add("despawn");
  }
};

// Has no behaviour; it only gives the pool a component type to spawn and take back.
class Effect final : public engine::Component {};

class EffectPool final : public BaseInGamePoolController<Effect> {};

// A board is a bare object known by its name, which is how BoardNamed finds it. The builder has to
// return a component of the template's type, and the root's own transform will do.
engine::Template Board(const std::string& name) {
  return engine::Template::Of<engine::Transform>(
      name, [](engine::GameObject& root) -> engine::Transform& { return root.GetTransform(); });
}

class LevelLoadingTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The spawners are made by the scene's builder, so they belong to the game scene and go with
    // it when a level change replaces it.
    engine::SceneManager::RegisterScene(GAME, [](engine::Scene& scene) {
      engine::GameObject::Create("Spawner", scene).AddComponent<LevelSpawnManager>();
      engine::GameObject::Create("Reporter", scene).AddComponent<ReportingSpawner>();
    });
    Authored<WindowSystem>("WindowSystem", [](WindowSystem& windows) {
      windows.windowPrefabs.push_back(engine::Template::Of<LoadingWindow>(
          "LoadingWindow", [](engine::GameObject& root) -> LoadingWindow& {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::CanvasGroup>();
            LoadingWindow& window = root.AddComponent<LoadingWindow>();
            // Starts hidden, so a step is marked as covered only when a level change has shown the
            // window.
            window.isActiveAtStart = false;
            return window;
          }));
    });
    Authored<SceneSystem>("SceneSystem",
                          [](SceneSystem& scenes) { scenes.gameScenes = {SceneReference(GAME)}; });
    levels = &Authored<LevelSystem>("LevelSystem", [](LevelSystem& system) {
      auto list = std::make_shared<AllLevels>();
      list->name = "test levels";
      // These levels take positions 0, 1 and 2, and the bonus level added after the loop takes 3.
      // They leave their controller type at its default, while the bonus level names its
      // controller and has no board to spawn.
      for (const char* id : {"a", "b", "c"}) {
        auto level = std::make_unique<LevelData>();
        level->id = id;
        level->levelprefab = Board(std::string("Board ") + id);
        list->Levels.push_back(std::move(level));
      }
      auto bonus = std::make_unique<BonusLevelData>();
      bonus->id = "bonus";
      bonus->levelControllerType = typeid(BonusLevelController);
      list->Levels.push_back(std::move(bonus));
      system.allLeves = std::move(list);
    });
    // Both controllers sit below the level system's object, outside the game scene, so replacing
    // that scene does not remove them.
    engine::GameObject::Create("Default", &levels->GetTransform())
        .AddComponent<DefaultLevelController>();
    engine::GameObject::Create("Bonus", &levels->GetTransform())
        .AddComponent<BonusLevelController>();
    Vorn::InstallService<ILevelService, LevelSystem>();
    EventManager::Register<&LevelLoadingTest::OnLoaded>(*this);
  }

  // The scene system's first frame hands over to the level system, which loads position 1.
  void StartUp() {
    // Waits for at most 300 frames, 5 seconds of game time. The check for "b" confirms that a new
    // game begins at position 1, not at 0.
    ASSERT_TRUE(RunUntil([&] { return loads == 1; }));
    ASSERT_EQ(levels->CurrentLevel()->ID(), "b");
  }

  // Loads the level at `position` and runs until the loading window has gone again.
  void Load(int position) {
    levels->SetCurrentLevelNumber(position);
    // Taken before the load starts, so even an event sent inside ConfigureAndLoadLevel would be
    // noticed. The window is awaited second because it still covers the loaded event; a load that
    // never showed it passes that wait at once.
    const int loadedBefore = loads;
    levels->ConfigureAndLoadLevel();
    ASSERT_TRUE(RunUntil([&] { return loads > loadedBefore; }));
    ASSERT_TRUE(
        RunUntil([] { return !Vorn::GetSystem<WindowSystem>()->IsVisible<LoadingWindow>(); }));
  }
  void OnLoaded(const LevelLoadedEvent&) { ++loads; }

  // Searches the live objects by name and gives null if none matches, which is how the tests show
  // that an old board was removed.
  static engine::GameObject* BoardNamed(const std::string& name) {
    for (engine::Transform* t : engine::SceneManager::FindObjectsOfType<engine::Transform>())
      if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    return nullptr;
  }

  LevelSystem* levels = nullptr;
  int loads = 0;
};

TEST_F(LevelLoadingTest, TheFirstLoadIsUncoveredAndLaterLoadsAreCoveredUntilTheLevelIsAnnounced) {
  Journal log;
  StartUp();
  // There is no level to remove on the first load, so no despawn is logged, yet the unloaded event
  // is sent all the same.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"level unloaded", "game scene", "spawn b", "level loaded"}));
  EXPECT_NE(BoardNamed("Board b"), nullptr);

  // Drops the start-up lines so that the next comparison sees the second change alone.
  log.lines.clear();
  Load(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"despawn (covered)", "level unloaded (covered)",
                                                 "game scene (covered)", "spawn c (covered)",
                                                 "level loaded (covered)"}));
  EXPECT_EQ(BoardNamed("Board b"), nullptr);
  EXPECT_NE(BoardNamed("Board c"), nullptr);
}

TEST_F(LevelLoadingTest, ARetryRemovesAndRespawnsTheSameLevelAndReturnsPooledObjects) {
  StartUp();
  // The pool lives beside the systems, not in the game scene that is replaced.
  EffectPool& pool =
      engine::GameObject::Create("Pool", &levels->GetTransform()).AddComponent<EffectPool>();
  const engine::Template effect = engine::Template::Of<Effect>(
      "Effect", [](engine::GameObject& root) -> Effect& { return root.AddComponent<Effect>(); });
  // Refs are held across the load because they turn false when their object is destroyed. That
  // separates the two outcomes: the board is destroyed, while the pooled effect lives on, switched
  // off.
  const engine::Ref<Effect> spawned = &pool.Spawn<Effect>(effect, &pool.GetTransform());
  const engine::Ref<engine::GameObject> first = BoardNamed("Board b");
  // Position 1 is the level already loaded, which makes this a retry.
  Load(1);
  EXPECT_FALSE(first) << "the old board is gone";
  EXPECT_NE(BoardNamed("Board b"), nullptr) << "and spawned again";
  EXPECT_TRUE(pool.SpawnedObjects().empty());
  ASSERT_TRUE(spawned);
  EXPECT_FALSE(spawned->GetGameObject().ActiveSelf()) << "returned to its pool";
}

TEST_F(LevelLoadingTest, TheFirstBonusLevelOfARunIsUncoveredEvenAfterOtherLevels) {
  StartUp();
  Journal log;
  Load(3);
  // The journal was made after StartUp, so it holds the bonus load alone. The normal level's
  // despawn still comes first, and no spawn line follows because the bonus level has no board.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"despawn", "level unloaded", "game scene", "level loaded"}));
  EXPECT_EQ(BoardNamed("Board b"), nullptr) << "the previous controller removed its level";
}

}  // namespace
}  // namespace vorn
