/*
 * Checks loading, unloading and switching scenes, and which scene owns an object. The fixture
 * registers two scenes whose builders create recorders, so the hook log shows when a scene's
 * objects come to life and die. Direct loads finish within the call, while asynchronous operations
 * advance only as the tests step the frame loop. Listeners collect scene names to show that
 * loading and unloading are announced.
 */
#include <gtest/gtest.h>

#include "HookLog.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;
using Log = std::vector<std::string>;

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HookLog().clear();
    // Registration order sets the build index: Start gets 0 and Game gets 1. The late object is
    // created first on purpose, so that only hook order can put the early one ahead.
    SceneManager::RegisterScene("scenes/Start.scene", [](Scene&) {
      GameObject::Create("late").AddComponent<OrderedRecorder<999>>("late");
      GameObject::Create("early").AddComponent<OrderedRecorder<-999>>("early");
    });
    SceneManager::RegisterScene(
        "scenes/Game.scene",
        [](Scene& scene) { GameObject::Create("board", scene).AddComponent<Recorder>("board"); },
        3);
  }
};

TEST_F(SceneManagerTest, BuildListNamesScenesAfterTheirFile) {
  EXPECT_EQ(SceneManager::BuildSceneCount(), 2);
  EXPECT_EQ(SceneManager::BuildIndexOf("scenes/Game.scene"), 1);
  EXPECT_EQ(SceneManager::BuildIndexOf("nope"), -1);
  Scene* start = SceneManager::LoadScene("scenes/Start.scene");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Name(), "Start");
  EXPECT_EQ(start->BuildIndex(), 0);
  EXPECT_EQ(SceneManager::GetSceneByName("Start"), start);
  EXPECT_EQ(&SceneManager::ActiveScene(), start);
  // An unregistered path yields null, not an exception.
  EXPECT_EQ(SceneManager::LoadScene("missing"), nullptr);
}

TEST_F(SceneManagerTest, ALoadedSceneRunsItsCreationHooksInHookOrder) {
  SceneManager::LoadScene("scenes/Start.scene");
  EXPECT_EQ(HookLog(), (Log{"early.create", "early.enable", "late.create", "late.enable"}));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndFinishesOnALaterFrame) {
  Scene* start = SceneManager::LoadScene("scenes/Start.scene");
  std::vector<std::string> loaded;
  // Added after Start was loaded, so only Game is expected in the list.
  SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("scenes/Game.scene");
  ASSERT_TRUE(op);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  EXPECT_FALSE(op->IsDone());
  FrameLoop::Step(0.01f);
  // With 3 as the last registration argument, the load takes three frames. The first two add 0.3
  // each, not a third, and the last one jumps to 1.
  EXPECT_NEAR(op->Progress(), 0.3f, 1e-5f);
  FrameLoop::Step(0.01f);
  EXPECT_NEAR(op->Progress(), 0.6f, 1e-5f);
  // The scene is not counted until its load has finished.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  FrameLoop::Step(0.01f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(&SceneManager::ActiveScene(), start)
      << "an additive load does not change the active scene";
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneObjectsAndMovesTheActiveScene) {
  Scene* start = SceneManager::LoadScene("scenes/Start.scene");
  Scene* game = SceneManager::LoadScene("scenes/Game.scene", LoadSceneMode::Additive);
  ASSERT_TRUE(SceneManager::SetActiveScene(game));
  GameObject& kept = GameObject::Create("kept", *game);
  kept.AddComponent<Recorder>("kept");
  // Takes the object out of the fate of its scene, so unloading Game destroys board but not kept.
  SceneManager::KeepAcrossSceneChanges(kept);
  std::vector<std::string> unloaded;
  SceneManager::AddSceneUnloadedListener([&](Scene& s) { unloaded.push_back(s.Name()); });
  HookLog().clear();

  AsyncOperationPtr op = SceneManager::UnloadSceneAsync(game);
  ASSERT_TRUE(op);
  FrameLoop::Step(0.01f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Game"}));
  EXPECT_FALSE(SceneManager::IsLoaded(game));
  // The unloaded scene was the active one, so the role passes to the scene that is left.
  EXPECT_EQ(&SceneManager::ActiveScene(), start);
  EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), "board.destroy"), HookLog().end());
  EXPECT_EQ(std::find(HookLog().begin(), HookLog().end(), "kept.destroy"), HookLog().end());
  // The ordered recorders count as well, since the search also matches derived classes.
  EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 3u);  // early, late, kept
  EXPECT_EQ(SceneManager::UnloadSceneAsync(game), nullptr);
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryOtherScene) {
  SceneManager::LoadScene("scenes/Start.scene");
  SceneManager::LoadScene("scenes/Game.scene", LoadSceneMode::Additive);
  // Without a mode the load replaces what is there, even an earlier copy of the same scene.
  Scene* only = SceneManager::LoadScene("scenes/Game.scene");
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(&SceneManager::ActiveScene(), only);
}

TEST_F(SceneManagerTest, OnlyARootObjectMovesToAnotherScene) {
  Scene& other = SceneManager::CreateScene("Other");
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child", &root.GetTransform());
  SceneManager::MoveGameObjectToScene(root, other);
  EXPECT_EQ(root.GetScene(), &other);
  EXPECT_EQ(child.GetScene(), &other);
  // The child moves along with its root but is not a root itself, so the count is 1.
  EXPECT_EQ(other.RootCount(), 1u);
  // Moving the child alone would leave it in a different scene from its parent, so the call is
  // refused.
  EXPECT_THROW(SceneManager::MoveGameObjectToScene(child, SceneManager::PersistentScene()),
               std::invalid_argument);
}
