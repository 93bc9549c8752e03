/*
 * Checks that asset loads run over several frames and settle with the right assets, order, types,
 * errors and reference counts. The fixture writes small files and opens a catalogue that names
 * them; a test then starts a load, steps it with Frame() or Finish(), and reads status, progress
 * and results from the handle. Loading goes by stages: the keys are resolved to catalogue entries
 * on one frame, and the files are read from the next frame on. The catalogue is reached through
 * static calls, so its loaded assets and counts are shared by the handles of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/assets/CatalogueFixture.h"

namespace {

using engine::Asset;
using engine::AssetCatalogue;
using engine::AssetLocation;
using engine::AssetReference;
using engine::LoadHandle;
using engine::LoadStatus;
using engine::LogCapture;
using engine::LogLevel;
using engine::MergeMode;

// Four catalogue entries load (ga, gb, gc, gd) and three fail, each in its own way: gm has no
// file, gbad is cut-off JSON and gdir is a folder. The label "x" crosses "levels" on ga alone,
// which is what the merge cases rely on.
class AssetLoad : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    Write("levels/1.json", R"({"level": 1})");
    Write("levels/2.json", R"({"level": 2})");
    Write("readme.txt", "plain words");
    // The length is passed because the data starts with a zero byte; built from the bare literal,
    // the string would be empty.
    Write("blob.bin", std::string("\x00\x01\xff", 3));
    // Ten characters that stop where the value should begin, so the parser fails at column 11, as
    // the failure test expects.
    Write("broken.json", "{\"level\": ");
    std::filesystem::create_directories(Root() / "folder");
    // The order of entries matters: a label gives its assets in catalogue order. A fatal failure
    // here keeps the test body from running at all.
    ASSERT_TRUE(OpenCatalogue(R"({"assets": [
        {"guid": "ga", "key": "levels/1", "type": "level", "path": "levels/1.json",
         "labels": ["levels", "x"]},
        {"guid": "gb", "key": "levels/2", "type": "level", "path": "levels/2.json",
         "labels": ["levels"]},
        {"guid": "gc", "key": "readme", "type": "text", "path": "readme.txt",
         "labels": ["x", "docs"]},
        {"guid": "gd", "key": "blob", "type": "bytes", "path": "blob.bin"},
        {"guid": "gm", "key": "missing", "type": "json", "path": "nothere.json"},
        {"guid": "gbad", "key": "broken", "type": "json", "path": "broken.json"},
        {"guid": "gdir", "key": "dir", "type": "bytes", "path": "folder"}
    ]})"));
  }

  // Keeps the order of the handle's assets, so comparing the result checks order as well as
  // membership. A failed load gives an empty list.
  static std::vector<std::string> Guids(const LoadHandle& handle) {
    std::vector<std::string> out;
    for (const auto& asset : handle.Assets()) out.push_back(asset->Guid());
    return out;
  }
};

// Follows one load frame by frame: the first frame only resolves the key, the second reads the
// file.
TEST_F(AssetLoad, FinishesOnALaterFrameReadingTheFileThen) {
  const LoadHandle handle = AssetCatalogue::LoadAssetAsync("levels/1");
  EXPECT_TRUE(handle.IsValid());
  EXPECT_FALSE(handle.IsDone());
  EXPECT_EQ(handle.Status(), LoadStatus::None);
  EXPECT_EQ(handle.Progress(), 0.0f);

  Frame();
  EXPECT_FALSE(handle.IsDone());
  // Resolving the key is worth the first half of the progress; reading files fills the second.
  EXPECT_EQ(handle.Progress(), 0.5f);
  EXPECT_EQ(handle.Result(), nullptr);
  // Nothing has been read yet: what is on disk on the reading frame is what loads.
  Write("levels/1.json", R"({"level": "rewritten"})");

  Frame();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(handle.Progress(), 1.0f);
  EXPECT_TRUE(handle.OperationException().empty());
  // The typed result is null when the asset is not of that type, so it is checked before at() is
  // called on it.
  ASSERT_NE(handle.Result<nlohmann::json>(), nullptr);
  EXPECT_EQ(handle.Result<nlohmann::json>()->at("level"), "rewritten");
  // The finished load no longer counts as running, although its handle is still held.
  EXPECT_EQ(AssetCatalogue::RunningOperationCount(), 0u);
}

TEST_F(AssetLoad, LargeListsSpreadOverFramesWithRisingProgress) {
  // 3 MiB each. The three files share the key "big", so a single key resolves to all of them.
  const std::string big(3u << 20, 'x');  // two of these exceed one frame's read budget
  std::string catalogue = R"({"assets": [)";
  for (int i = 0; i < 3; ++i) {
    Write("big" + std::to_string(i), big);
    catalogue += (i ? "," : "") + std::string(R"({"guid": "g)") + std::to_string(i) +
                 R"(", "key": "big", "type": "bytes", "path": "big)" + std::to_string(i) + "\"}";
  }
  // From here on this catalogue is the one in use, not the one opened in SetUp().
  ASSERT_TRUE(OpenCatalogue(catalogue + "]}"));

  const LoadHandle handle = AssetCatalogue::LoadAssetsAsync({"big"}, MergeMode::Union);
  std::vector<float> progress{handle.Progress()};
  // The size limit ends the loop if the load never finishes, so the test fails on the comparison
  // instead of hanging.
  while (!handle.IsDone() && progress.size() < 10) {
    Frame();
    progress.push_back(handle.Progress());
  }
  // Before any frame 0; keys resolved 0.5; two of three files read 0.5 + 0.5 * 2/3, about 0.83;
  // the last file 1. The second file is still read on the frame whose budget it overruns, and the
  // third waits for the next.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5f, 0.5f + 0.5f * 2 / 3, 1.0f}));
  EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(handle.Assets().size(), 3u);
}

// Files already read for an unfinished list must count as used, or a sweep between two reading
// frames would drop them before the handle receives them.
TEST_F(AssetLoad, ASweepWhileAListLoadsKeepsWhatItHasRead) {
  const std::string big(3u << 20, 'x');
  Write("big0", big);
  Write("big1", big);
  Write("big2", big);
  ASSERT_TRUE(OpenCatalogue(R"({"assets": [
      {"guid": "g0", "key": "big", "type": "bytes", "path": "big0"},
      {"guid": "g1", "key": "big", "type": "bytes", "path": "big1"},
      {"guid": "g2", "key": "big", "type": "bytes", "path": "big2"}]})"));
  const LoadHandle handle = AssetCatalogue::LoadAssetsAsync({"big"}, MergeMode::Union);
  // This frame only resolves the key; the reading starts with the next one.
  Frame();
  // Runs on the frame that reads the first two files, after they are read.
  const LoadHandle sweep = AssetCatalogue::UnloadUnusedAssets();
  ASSERT_TRUE(Finish(handle));
  ASSERT_TRUE(sweep.IsDone());
  // One reference each, held by the list's handle, whether the file was read before the sweep or
  // after it.
  for (const char* guid : {"g0", "g1", "g2"}) EXPECT_EQ(AssetCatalogue::ReferenceCount(guid), 1);
  const LoadHandle again = AssetCatalogue::LoadAssetAsync("g0");
  ASSERT_TRUE(Finish(again));
  // The same object, not an equal copy: a second load shares what is already in memory.
  EXPECT_EQ(again.Assets()[0], handle.Assets()[0]);
}

TEST_F(AssetLoad, KeysLabelsGuidsAndMergeModes) {
  struct Case {
    std::vector<std::string> keys;
    MergeMode mode;
    std::vector<std::string> guids;  // empty: the load fails
  };
  // UseFirst takes the first key that matches anything, so "nothing" is passed over for "x". Union
  // goes key by key and drops repeats: "x" gives ga and gc, then "levels" adds only gb.
  // Intersection keeps what each key names, so one unknown key empties it. An empty outcome is a
  // failed load.
  const Case cases[] = {
      {{"levels/1"}, MergeMode::Union, {"ga"}},
      {{"levels"}, MergeMode::Union, {"ga", "gb"}},
      {{"gb"}, MergeMode::Union, {"gb"}},  // a guid is a key too
      {{"nothing", "x"}, MergeMode::UseFirst, {"ga", "gc"}},
      {{"x", "levels"}, MergeMode::UseFirst, {"ga", "gc"}},
      {{"levels", "x"}, MergeMode::Union, {"ga", "gb", "gc"}},
      {{"x", "levels"}, MergeMode::Union, {"ga", "gc", "gb"}},
      {{"levels", "x"}, MergeMode::Intersection, {"ga"}},
      {{"docs", "x"}, MergeMode::Intersection, {"gc"}},
      {{"levels", "docs"}, MergeMode::Intersection, {}},
      {{"levels", "nothing"}, MergeMode::Intersection, {}},
      {{"nothing"}, MergeMode::Union, {}},
      {{}, MergeMode::Union, {}},
  };
  for (const Case& c : cases) {
    const std::string name =
        ::testing::PrintToString(c.keys) + " mode " + std::to_string(static_cast<int>(c.mode));
    // A new capture for each case, so an error logged by an earlier one cannot satisfy the check
    // below.
    LogCapture log;
    const LoadHandle handle = AssetCatalogue::LoadAssetsAsync(c.keys, c.mode);
    ASSERT_TRUE(Finish(handle)) << name;
    EXPECT_EQ(Guids(handle), c.guids) << name;
    EXPECT_EQ(handle.Status(), c.guids.empty() ? LoadStatus::Failed : LoadStatus::Succeeded)
        << name;
    if (c.guids.empty()) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "no catalogued asset for")) << name;
    }
    AssetCatalogue::Release(handle);
  }
  // A single-asset load by a label takes the first asset it names.
  const LoadHandle first = AssetCatalogue::LoadAssetAsync("x");
  ASSERT_TRUE(Finish(first));
  EXPECT_EQ(Guids(first), std::vector<std::string>{"ga"});
}

// A union keeps the order of the keys, so indices 0, 1 and 2 are the level, the text and the blob.
TEST_F(AssetLoad, ResultsAreTypedByTheAssetsType) {
  const LoadHandle handle =
      AssetCatalogue::LoadAssetsAsync({"levels/2", "readme", "blob"}, MergeMode::Union);
  ASSERT_TRUE(Finish(handle));
  ASSERT_EQ(handle.Assets().size(), 3u);
  const Asset& level = *handle.Assets()[0];
  const Asset& text = *handle.Assets()[1];
  const Asset& blob = *handle.Assets()[2];

  EXPECT_TRUE(level.IsJson());
  EXPECT_EQ(level.Json().at("level"), 2);
  EXPECT_EQ(level.Location().path, "levels/2.json");
  EXPECT_FALSE(text.IsJson());
  // Asking for the wrong type gives null, not an exception.
  EXPECT_EQ(text.As<nlohmann::json>(), nullptr);
  EXPECT_EQ(*text.As<std::string>(), "plain words");
  ASSERT_EQ(blob.Bytes().size(), 3u);
  EXPECT_EQ(blob.Bytes()[2], std::byte{0xff});

  // Results of a type leave out the assets that do not have it: one of the three is JSON, while
  // the raw content of all three can be had as a string.
  EXPECT_EQ(handle.Results<nlohmann::json>().size(), 1u);
  EXPECT_EQ(handle.Results<std::string>().size(), 3u);
  EXPECT_EQ(handle.Result<Asset>(), &level);
  EXPECT_EQ(handle.Locations().size(), 3u);
}

TEST_F(AssetLoad, FailuresAreLoggedAndLeaveNothingLoaded) {
  struct Case {
    std::vector<std::string> keys;
    std::string error;
  };
  // Each error is only the start of the expected message, since the JSON parser adds its own
  // details after the column.
  const Case cases[] = {
      {{"missing"}, "asset 'missing' (nothere.json): No such file or directory"},
      {{"broken"}, "asset 'broken': broken.json: parse error at line 1, column 11"},
      {{"dir"}, "asset 'dir' (folder): not a regular file"},
      {{"nothing"}, "no catalogued asset for 'nothing'"},
      {{"nothing", "other"}, "no catalogued asset for 'nothing', 'other'"},
      // One bad file fails the whole list; the good ones are not kept referenced.
      {{"levels", "missing"}, "asset 'missing' (nothere.json): No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string name = ::testing::PrintToString(c.keys);
    LogCapture log;
    const LoadHandle handle = AssetCatalogue::LoadAssetsAsync(c.keys, MergeMode::Union);
    ASSERT_TRUE(Finish(handle)) << name;
    EXPECT_EQ(handle.Status(), LoadStatus::Failed) << name;
    // Progress tells that the load is over, not that it worked.
    EXPECT_EQ(handle.Progress(), 1.0f) << name;
    // rfind() with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(handle.OperationException().rfind(c.error, 0), 0u) << handle.OperationException();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << name;
    EXPECT_TRUE(handle.Assets().empty()) << name;
    EXPECT_EQ(handle.Result(), nullptr) << name;
    // In the last case ga itself is a good file, and its reference must be given back when the
    // list fails.
    EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 0) << name;
    AssetCatalogue::Release(handle);
  }
}

// Looking up locations takes one frame and reads no file. Finding nothing is a success with an
// empty list here, whereas a load of the same key fails. An empty type accepts any type.
TEST_F(AssetLoad, LocationsByKeyAndType) {
  struct Case {
    std::vector<std::string> keys;
    std::string type;
    std::vector<std::string> guids;
  };
  const Case cases[] = {
      {{"x"}, "", {"ga", "gc"}},
      {{"x"}, "level", {"ga"}},
      {{"x"}, "sound", {}},
      {{"nothing"}, "", {}},
  };
  for (const Case& c : cases) {
    const LoadHandle handle =
        AssetCatalogue::LoadResourceLocationsAsync(c.keys, MergeMode::Union, c.type);
    EXPECT_FALSE(handle.IsDone());
    Frame();
    ASSERT_TRUE(handle.IsDone()) << c.type;
    EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
    std::vector<std::string> guids;
    for (const AssetLocation& location : handle.Locations()) guids.push_back(location.guid);
    EXPECT_EQ(guids, c.guids) << c.type;
    EXPECT_TRUE(handle.Assets().empty());
  }
  // Counts across the whole loop: no lookup has brought an asset into memory.
  EXPECT_EQ(AssetCatalogue::LoadedAssetCount(), 0u);
}

TEST_F(AssetLoad, LoadsFromLocationsTakeOnlyTheGuidFromTheCaller) {
  const LoadHandle located =
      AssetCatalogue::LoadResourceLocationsAsync({"levels"}, MergeMode::Union);
  ASSERT_TRUE(Finish(located));
  std::vector<AssetLocation> locations = located.Locations();
  ASSERT_EQ(locations.size(), 2u);
  // A changed path must have no effect: the file is found through the guid's catalogue entry, so
  // level 1 still loads.
  locations[0].path = "../../etc/passwd";
  // An uncatalogued guid is left out without failing the rest, even though its path names a real
  // file.
  locations.push_back({"not-catalogued", "k", "text", "readme.txt", {}});

  const LoadHandle handle = AssetCatalogue::LoadAssetsAsync(locations);
  ASSERT_TRUE(Finish(handle));
  ASSERT_EQ(handle.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(Guids(handle), (std::vector<std::string>{"ga", "gb"}));
  EXPECT_EQ(handle.Assets()[0]->Json().at("level"), 1);
}

TEST_F(AssetLoad, ReferencesLoadTheirGuidTyped) {
  struct Case {
    const char* guid;
    bool valid;
  };
  // "levels/1" would do as a load key, but a reference accepts guids alone.
  for (const Case& c : {Case{"ga", true}, Case{"gc", true}, Case{"levels/1", false},
                        Case{"", false}, Case{"unknown", false}}) {
    EXPECT_EQ(AssetReference(c.guid).RuntimeKeyIsValid(), c.valid) << c.guid;
  }

  AssetReference level("ga");
  const LoadHandle handle = level.LoadAssetAsync<nlohmann::json>();
  EXPECT_EQ(level.LoadAssetAsync<nlohmann::json>(), handle);  // one load per reference
  ASSERT_TRUE(Finish(handle));
  ASSERT_NE(handle.Result<nlohmann::json>(), nullptr);
  EXPECT_EQ(handle.Result<nlohmann::json>()->at("level"), 1);

  LogCapture log;
  // A catalogued guid whose asset is text: asking for JSON fails the whole load instead of
  // succeeding with a null result.
  AssetReference text("gc");
  const LoadHandle wrong = text.LoadAssetAsync<nlohmann::json>();
  ASSERT_TRUE(Finish(wrong));
  EXPECT_EQ(wrong.Status(), LoadStatus::Failed);
  EXPECT_EQ(wrong.OperationException(), "asset 'readme' (readme.txt) is of type 'text', not JSON");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not JSON"));

  // A key is not a guid: references name assets by guid only.
  AssetReference byKey("levels/1");
  const LoadHandle none = byKey.LoadAssetAsync();
  ASSERT_TRUE(Finish(none));
  EXPECT_EQ(none.Status(), LoadStatus::Failed);
}

}  // namespace
