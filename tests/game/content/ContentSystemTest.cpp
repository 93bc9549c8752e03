/*
 * Exercises loading, holding and releasing of assets and scenes through the content system,
 * against a small catalogue written to a temporary folder. Asset loads report through callbacks
 * while frames are stepped, and their handles are then found in shared holders, keyed by the
 * reference or by the list of keys that was asked for. Scene loads are coroutines, run as routines
 * on the content system, and show up in the list of loaded scene keys. The holders and the scene
 * list are reached through static access, so each test begins from a fresh SetUp.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/content/ContentSystem.h"
#include "game/core/Vorn.h"
#include "support/GameTest.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

constexpr float DELTA = 1.0f / 60.0f;

// The label "levels" is shared by g1 and g2, so one key can select two assets. The path of g4
// climbs out of the data folder, and a test below expects that entry to be absent once the
// catalogue is open.
constexpr const char* CATALOGUE = R"({
  "assets": [
    {"guid": "g1", "key": "levels/one", "type": "level", "path": "levels/one.json", "labels": ["levels"]},
    {"guid": "g2", "key": "levels/two", "type": "level", "path": "levels/two.json", "labels": ["levels"]},
    {"guid": "g3", "key": "sounds/pop", "type": "sound", "path": "sounds/pop.json"},
    {"guid": "g4", "key": "outside", "type": "text", "path": "../secret.txt"}
  ],
  "scenes": [
    {"guid": "s1", "key": "A", "scene": "scenes/A.scene"},
    {"guid": "s2", "key": "B", "scene": "scenes/B.scene"},
    {"guid": "s3", "key": "C", "scene": "scenes/C.scene"}
  ]
})";

class ContentSystemTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Write("catalogue.json", CATALOGUE);
    Write("levels/one.json", R"({"id": "one"})");
    Write("levels/two.json", R"({"id": "two"})");
    Write("sounds/pop.json", R"({"pitch": 1.5})");
    {
      engine::LogCapture quiet;
      ASSERT_TRUE(engine::AssetCatalogue::Open(data.Path()));
    }
    // The paths repeat those in the catalogue's scene entries, so that a key such as "A" leads to
    // a registered scene. The build functions are empty because only loading and unloading matter
    // here.
    for (const char* path : {"scenes/A.scene", "scenes/B.scene", "scenes/C.scene"})
      engine::SceneManager::RegisterScene(path, [](engine::Scene&) {});
    content = Vorn::GetSystem<ContentSystem>();
    // Beyond the reach of single-scene loads, as the start scene is in the game.
    engine::SceneManager::KeepAcrossSceneChanges(content->GetGameObject());
  }
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = data.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The default of 30 frames is half a second of simulated time; a false result means `done` still
  // did not hold by then.
  static bool RunUntil(const std::function<bool()>& done, int frames = 30) {
    return engine::FrameLoop::RunUntil(done, frames, DELTA);
  }
  // Runs `task` as a routine on the content system and steps frames until it ends.
  void Await(engine::Task<> task) {
    const engine::RoutineHandle handle = engine::StartRoutine(*content, std::move(task));
    ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }));
  }

  test::TempDataFolder data;
  ContentSystem* content = nullptr;
};

TEST_F(ContentSystemTest, AnAssetIsHeldByItsReferenceUntilReleasedAndADuplicateLeavesTheFirst) {
  // The same reference is used for both loads and for the release, since the holder is asked by
  // reference.
  const engine::AssetReference one("g1");
  std::vector<float> progress;
  const nlohmann::json* loaded = nullptr;
  content->LoadAssetAsync<engine::AssetReference, nlohmann::json>(
      one, [&](const nlohmann::json* json) { loaded = json; },
      [&](float p) { progress.push_back(p); });
  // The operation is listed as soon as the load is requested and has left the list by the time the
  // callback has run.
  EXPECT_EQ(ContentAssetManager::CurrentOperations().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ((*loaded)["id"], "one");
  EXPECT_FALSE(progress.empty());
  EXPECT_TRUE(ContentAssetManager::CurrentOperations().empty());
  ASSERT_TRUE(AssetHandleHolder<engine::AssetReference>::HasInstance());
  EXPECT_TRUE(AssetHandleHolder<engine::AssetReference>::Instance().Holds(one));
  EXPECT_EQ(engine::AssetCatalogue::ReferenceCount("g1"), 1);

  // A second load of a held asset still delivers it to its callback, but the count stays at 1. One
  // release is therefore enough to bring it to 0, however often the reference was loaded.
  bool again = false;
  content->LoadAssetAsync<engine::AssetReference, nlohmann::json>(
      one, [&](const nlohmann::json* json) { again = json != nullptr; });
  ASSERT_TRUE(RunUntil([&] { return again; }));
  EXPECT_EQ(engine::AssetCatalogue::ReferenceCount("g1"), 1) << "the duplicate was released";
  EXPECT_EQ(AssetHandleHolder<engine::AssetReference>::Instance().Count(), 1u);

  content->ReleaseLoadedTargetAsset(one);
  EXPECT_FALSE(AssetHandleHolder<engine::AssetReference>::Instance().Holds(one));
  EXPECT_EQ(engine::AssetCatalogue::ReferenceCount("g1"), 0);
  content->ReleaseLoadedTargetAsset(one);  // not held: nothing
}

TEST_F(ContentSystemTest, ListsAndLocationsAreHeldByTheirKeysAndAFailureIsRecordedToo) {
  std::vector<std::string> ids;
  // "levels" is a label and not an asset key, so this one entry yields both level files.
  content->LoadAssetAsync<nlohmann::json>(
      {"levels"},
      [&](std::vector<const nlohmann::json*> levels) {
        for (const auto* level : levels) ids.push_back((*level)["id"]);
      },
      engine::MergeMode::Union);
  std::vector<std::string> paths;
  // The union of both keys covers three assets, but the type filter "level" drops the sound, which
  // leaves two paths.
  content->LoadResourceLocationsAsync(
      {"levels", "sounds/pop"},
      [&](const std::vector<engine::AssetLocation>& locations) {
        for (const auto& location : locations) paths.push_back(location.path);
      },
      engine::MergeMode::Union, "level");
  bool failed = false;
  // Starts at a value that no expected outcome gives, so the 0 checked below must have come from
  // the callback.
  std::size_t failedCount = 99;
  {
    engine::LogCapture quiet;
    // A key that matches nothing still runs the callback, with an empty list, so a caller must not
    // take being called as a sign of success.
    content->LoadAssetAsync<engine::Asset>(
        {"no such key"},
        [&](std::vector<const engine::Asset*> assets) {
          failed = true;
          failedCount = assets.size();
        },
        engine::MergeMode::UseFirst);
    ASSERT_TRUE(RunUntil([&] { return !ids.empty() && !paths.empty() && failed; }));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(paths, (std::vector<std::string>{"levels/one.json", "levels/two.json"}));
  EXPECT_EQ(failedCount, 0u);
  auto& lists = AssetListHandleHolder<std::vector<std::string>>::Instance();
  EXPECT_TRUE(lists.Holds({"no such key"}));
  // Three different key lists were asked for: {"levels"}, {"levels", "sounds/pop"} and {"no such
  // key"}. The failed one counts as well and stays until it is released.
  EXPECT_EQ(lists.Count(), 3u);

  // Only the entry with exactly this key list goes, taking the count from 3 to 2. The locations
  // entry also names "levels" but keeps no asset referenced, so g2 drops to 0.
  content->ReleaseLoadedTargetAssets(std::vector<std::string>{"levels"});
  EXPECT_EQ(lists.Count(), 2u);
  EXPECT_EQ(engine::AssetCatalogue::ReferenceCount("g2"), 0);
  EXPECT_FALSE(engine::AssetCatalogue::Contains("outside")) << "paths stay in the data folder";
}

TEST_F(ContentSystemTest, ReleasingEverythingEmptiesEveryHolderAndSweepsAFrameLater) {
  bool single = false, list = false;
  content->LoadAssetAsync<engine::AssetReference, engine::Asset>(
      engine::AssetReference("g3"), [&](const engine::Asset*) { single = true; });
  content->LoadAssetAsync<engine::Asset>(
      {"levels"}, [&](std::vector<const engine::Asset*>) { list = true; },
      engine::MergeMode::Union);
  ASSERT_TRUE(RunUntil([&] { return single && list; }));
  EXPECT_TRUE(engine::AssetCatalogue::IsLoaded("g3"));
  // The holders are empty as soon as this returns, while the assets themselves stay loaded until a
  // sweep on a later frame. Code that releases and then reads IsLoaded at once still sees true.
  content->ReleaseAllLoadedAssets();
  EXPECT_EQ(AssetHandleHolder<engine::AssetReference>::Instance().Count(), 0u);
  EXPECT_EQ((AssetListHandleHolder<std::vector<std::string>>::Instance().Count()), 0u);
  EXPECT_TRUE(engine::AssetCatalogue::IsLoaded("g3")) << "the sweep waits a frame";
  ASSERT_TRUE(RunUntil([] { return engine::AssetCatalogue::LoadedAssetCount() == 0; }, 5));
}

// The coroutine keeps only the pointers, so the content system and the record must both outlive
// the routine. The record is written when the load ends, whether it succeeded or was refused.
engine::Task<> LoadInto(ContentSystem* content, const char* key, engine::SceneRecord* record) {
  *record = co_await content->LoadSceneAsync(key, engine::LoadSceneMode::Additive);
}

// Each load is awaited before the next begins, which fixes the order of the loaded keys as A, B,
// C.
engine::Task<> LoadAll(ContentSystem* content) {
  for (const char* key : {"A", "B", "C"})
    static_cast<void>(co_await content->LoadSceneAsync(key, engine::LoadSceneMode::Additive));
}

engine::Task<> UnloadAll(ContentSystem* content, std::vector<float>* progress) {
  co_await content->UnloadAllAddtiveScenesAsync([progress](float p) { progress->push_back(p); });
}

TEST_F(ContentSystemTest, ASceneKeyLoadsOnceAndUnloadingAllLeavesTheLastOne) {
  engine::SceneRecord first, second;
  {
    engine::LogCapture log;
    // Started without waiting, so that the next request for the same key arrives while this one is
    // in flight. That second request ends with an empty record and a warning, and the first still
    // completes.
    static_cast<void>(engine::StartRoutine(*content, LoadInto(content, "A", &first)));
    Await(LoadInto(content, "A", &second));  // while the first is in flight
    ASSERT_TRUE(RunUntil([&] { return !first.IsEmpty(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to load, loaded scene!"));
  }
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_EQ(first.key, "A");
  EXPECT_NE(first.GetScene(), nullptr);

  // A new run, with nothing loaded.
  TearDown();
  // Fetches the content system again, as the earlier pointer belongs to the run just torn down.
  // The test framework calls TearDown after the body, which pairs with this extra SetUp.
  SetUp();
  Await(LoadAll(content));
  EXPECT_EQ(ContentSceneManager::LoadedSceneKeys(), (std::vector<std::string>{"A", "B", "C"}));
  std::vector<float> progress;
  Await(UnloadAll(content, &progress));
  // Of A, B and C the most recently loaded one stays, so the program is not left without a scene.
  EXPECT_EQ(ContentSceneManager::LoadedSceneKeys(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("A"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("B"), nullptr);
  EXPECT_NE(engine::SceneManager::GetSceneByName("C"), nullptr);
  // Guards the call to back(), which is undefined on an empty vector. Progress must not fall from
  // one report to the next, nor end above 100.
  ASSERT_FALSE(progress.empty());
  EXPECT_LE(progress.back(), 100.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// Loads A beside the current scenes, then B in their place, and only then waits for the remaining
// operations, so `done` is set after both loads have ended.
engine::Task<> LoadSingle(ContentSystem* content, bool* done) {
  static_cast<void>(co_await content->LoadSceneAsync("A", engine::LoadSceneMode::Additive));
  static_cast<void>(co_await content->LoadSceneAsync("B", engine::LoadSceneMode::Single));
  co_await content->WaitTillAllCurrentOperationsFinish([done] { *done = true; });
}

TEST_F(ContentSystemTest, ASingleSceneLoadForgetsTheScenesBefore) {
  bool done = false;
  Await(LoadSingle(content, &done));
  EXPECT_EQ(ContentSceneManager::LoadedSceneKeys(), (std::vector<std::string>{"B"}));
  // The routine may end before the callback has run, so up to three further frames are allowed for
  // it.
  ASSERT_TRUE(RunUntil([&] { return done; }, 3));
}

}  // namespace
}  // namespace vorn
