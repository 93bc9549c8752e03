/*
 * Checks loading and unloading scenes by catalogue key, where the catalogue looks up the scene
 * path and SceneManager does the work. The fixture registers small builder functions under scene
 * paths and then opens a catalogue that maps keys to those paths. Requests take effect when a
 * frame is stepped, so the tests look at the state before and after Frame(). A finished load
 * carries a scene record, which outlives its scene: once the scene is unloaded, the record's
 * GetScene() gives null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/assets/CatalogueFixture.h"

namespace {

using engine::AssetCatalogue;
using engine::LoadHandle;
using engine::LoadSceneMode;
using engine::LoadStatus;
using engine::LogCapture;
using engine::LogLevel;
using engine::Scene;
using engine::SceneManager;

class SceneLoad : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // The builder runs later, when the scene loads, so it captures `path` by value; a reference to
    // the loop variable would dangle by then. Each builder makes one object, hence the root count
    // of 1 checked below.
    for (const char* path : {"scenes/Menu", "scenes/Game"})
      SceneManager::RegisterScene(path, [path](Scene&) { engine::GameObject::Create(path); });
    // The trailing 3 spreads this load over three frames, which gives the progress test something
    // to measure.
    SceneManager::RegisterScene(
        "scenes/Slow", [](Scene&) { engine::GameObject::Create("slow"); }, 3);
    // "Unbuilt" points to a path that was never registered. The catalogue opens all the same, and
    // the mismatch shows only when that key is loaded.
    ASSERT_TRUE(OpenCatalogue(R"({"scenes": [
        {"guid": "s1", "key": "Menu", "scene": "scenes/Menu"},
        {"guid": "s2", "key": "Game", "scene": "scenes/Game"},
        {"guid": "s3", "key": "Slow", "scene": "scenes/Slow"},
        {"guid": "s4", "key": "Unbuilt", "scene": "scenes/NotRegistered"}
    ]})"));
  }

  static LoadHandle Loaded(const std::string& key, LoadSceneMode mode) {
    LoadHandle handle = AssetCatalogue::LoadSceneAsync(key, mode);
    EXPECT_TRUE(Finish(handle)) << key;
    EXPECT_EQ(handle.Status(), LoadStatus::Succeeded) << key;
    return handle;
  }
};

TEST_F(SceneLoad, AdditiveLoadByKeyGivesTheSceneRecord) {
  const LoadHandle menu = Loaded("Menu", LoadSceneMode::Additive);
  const LoadHandle handle = AssetCatalogue::LoadSceneAsync("Game", LoadSceneMode::Additive);
  EXPECT_FALSE(handle.IsDone());
  // Only "Menu" counts so far; the requested scene joins in the next frame.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  Frame();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
  const engine::SceneRecord& record = handle.Scene();
  EXPECT_EQ(record.key, "Game");
  EXPECT_EQ(record.path, "scenes/Game");
  ASSERT_NE(record.GetScene(), nullptr);
  EXPECT_EQ(record.GetScene()->Path(), "scenes/Game");
  EXPECT_EQ(record.GetScene()->RootCount(), 1u);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_TRUE(SceneManager::IsLoaded(menu.Scene().GetScene()));
}

TEST_F(SceneLoad, TheSameSceneLoadedTwiceGivesTwoRecords) {
  const LoadHandle first = AssetCatalogue::LoadSceneAsync("Game", LoadSceneMode::Additive);
  // Requested before the first load has run. Unlike assets, scenes are not shared: each request
  // makes its own scene, and since key and path are equal, only `sceneHandle` tells the records
  // apart.
  const LoadHandle second = AssetCatalogue::LoadSceneAsync("Game", LoadSceneMode::Additive);
  ASSERT_TRUE(Finish(first));
  ASSERT_TRUE(Finish(second));
  EXPECT_NE(first.Scene().sceneHandle, second.Scene().sceneHandle);
  EXPECT_NE(first.Scene().GetScene(), nullptr);
  EXPECT_NE(second.Scene().GetScene(), nullptr);
}

TEST_F(SceneLoad, SingleModeUnloadsTheOthersAndBecomesActive) {
  const LoadHandle menu = Loaded("Menu", LoadSceneMode::Additive);
  const LoadHandle game = Loaded("Game", LoadSceneMode::Additive);
  const LoadHandle slow = Loaded("Slow", LoadSceneMode::Single);
  // The handles and records of the replaced scenes can still be read; they just no longer lead to
  // a scene.
  EXPECT_EQ(menu.Scene().GetScene(), nullptr);
  EXPECT_EQ(game.Scene().GetScene(), nullptr);
  ASSERT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(&SceneManager::ActiveScene(), slow.Scene().GetScene());
}

TEST_F(SceneLoad, ProgressFollowsTheSceneManagersLoad) {
  const LoadHandle handle = AssetCatalogue::LoadSceneAsync("Slow", LoadSceneMode::Additive);
  std::vector<float> progress{handle.Progress()};
  // The limit of 10 samples makes a load that never ends fail the comparison below instead of
  // hanging the test.
  while (!handle.IsDone() && progress.size() < 10) {
    Frame();
    progress.push_back(handle.Progress());
  }
  // Pointwise also demands equal lengths, so this proves one starting sample and exactly three
  // frames. The last step goes straight from 0.6 to 1.0.
  EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                             std::vector<float>{0.0f, 0.3f, 0.6f, 1.0f}));
}

TEST_F(SceneLoad, UnknownOrUnbuiltKeysFailNamingTheKey) {
  struct Case {
    const char* key;
    const char* error;
  };
  // The first key is in no catalogue entry; the second is catalogued, but its path has no
  // registered builder.
  const Case cases[] = {
      {"Nowhere", "no catalogued scene for key 'Nowhere'"},
      {"Unbuilt", "scene 'Unbuilt' (scenes/NotRegistered) is not in the scene build list"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const LoadHandle handle = AssetCatalogue::LoadSceneAsync(c.key, LoadSceneMode::Single);
    // A failure arrives with the next frame, just as a success does, so a caller never finds the
    // handle done straight after the request.
    EXPECT_FALSE(handle.IsDone()) << c.key;
    Frame();
    ASSERT_TRUE(handle.IsDone()) << c.key;
    EXPECT_EQ(handle.Status(), LoadStatus::Failed) << c.key;
    EXPECT_EQ(handle.OperationException(), c.error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.key;
    EXPECT_TRUE(handle.Scene().IsEmpty()) << c.key;
  }
  EXPECT_EQ(SceneManager::SceneCount(), 0);
}

TEST_F(SceneLoad, UnloadByRecord) {
  const LoadHandle menu = Loaded("Menu", LoadSceneMode::Additive);
  const LoadHandle game = Loaded("Game", LoadSceneMode::Additive);
  const LoadHandle unload = AssetCatalogue::UnloadSceneAsync(game.Scene());
  EXPECT_FALSE(unload.IsDone());
  // The unload is only queued, so the scene stays usable until the frame runs.
  EXPECT_NE(game.Scene().GetScene(), nullptr);
  Frame();
  ASSERT_TRUE(unload.IsDone());
  EXPECT_EQ(unload.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(game.Scene().GetScene(), nullptr);
  EXPECT_NE(menu.Scene().GetScene(), nullptr);

  LogCapture log;
  // The old record is still accepted as an argument and still knows its key and path, which is how
  // the error can name the scene.
  const LoadHandle again = AssetCatalogue::UnloadSceneAsync(game.Scene());
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again.Status(), LoadStatus::Failed);
  EXPECT_EQ(again.OperationException(), "scene 'Game' (scenes/Game) is not loaded");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not loaded"));
}

}  // namespace
