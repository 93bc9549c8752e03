/*
 * Checks how a JSON catalogue is turned into loadable entries, and which paths the engine agrees
 * to read. Failures come in three grades: an unusable file makes opening fail, a bad entry is
 * logged and left out while the rest opens, and an unknown field only draws a warning. Paths are
 * judged when the catalogue opens and again when an asset loads, since the disk can change in
 * between. Most tests write files, start a LogCapture, make the call and then match parts of the
 * logged messages, so the capture has to exist before the call it observes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/DataPathGuard.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/assets/CatalogueFixture.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::AssetCatalogue;
using engine::DataPathGuard;
using engine::LoadStatus;
using engine::LogCapture;
using engine::LogLevel;

class CatalogueFile : public CatalogueFixture {};

TEST_F(CatalogueFile, PathGuardKeepsEveryPathInsideTheDataFolder) {
  // A folder beside the data folder, holding what must never be read.
  vorn::test::TempDataFolder outside;
  std::ofstream(outside.Path() / "secret.txt") << "secret";
  Write("levels/1.json", "{}");
  // Creating a link does not create its parent folder, so this comes first. The links cover a file
  // outside, a whole folder outside and a file inside.
  std::filesystem::create_directories(Root() / "links");
  std::filesystem::create_symlink(outside.Path() / "secret.txt", Root() / "links/out.txt");
  std::filesystem::create_directory_symlink(outside.Path(), Root() / "links/outdir");
  std::filesystem::create_symlink(Root() / "levels/1.json", Root() / "links/in.json");

  struct Case {
    // A std::string rather than a C string, because the last case holds three bytes with a NUL in
    // the middle and a C string would end after "a".
    std::string path;
    bool accepted;
    std::string reason;
  };
  // A ".." is refused even where the path would end up inside, as "levels/../levels/1.json" would.
  // Links are judged by their target instead: "links/in.json" passes, "links/out.txt" does not,
  // and "links/outdir/secret.txt" shows that a link in the middle of a path counts too.
  const Case cases[] = {
      {"levels/1.json", true, ""},
      {"./levels/1.json", true, ""},
      {"levels/missing.json", true, ""},  // existence is the loader's business
      {"links/in.json", true, ""},
      {"", false, "empty path"},
      {"../x", false, "'..' in path"},
      {"a/../../b", false, "'..' in path"},
      {"levels/../levels/1.json", false, "'..' in path"},
      {"/etc/passwd", false, "absolute path"},
      {"links/out.txt", false, "leaves the data folder"},
      {"links/outdir/secret.txt", false, "leaves the data folder"},
      {".", false, "names the data folder itself"},
      {std::string("a\0b", 3), false, "NUL in path"},
  };
  for (const Case& c : cases) {
    const DataPathGuard::Outcome outcome = DataPathGuard::Resolve(Root(), c.path);
    EXPECT_EQ(outcome.path.has_value(), c.accepted) << c.path;
    // An accepted path comes with an empty reason, so the two halves of the outcome must agree in
    // each case.
    EXPECT_EQ(outcome.reason, c.reason) << c.path;
    if (outcome.path) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // resolved path begins with the root.
      EXPECT_EQ(outcome.path->string().rfind(Root().string(), 0), 0u) << c.path;
    }
  }
}

TEST_F(CatalogueFile, RefusedPathsAreReportedLeftOutAndNeverRead) {
  vorn::test::TempDataFolder outside;
  std::ofstream(outside.Path() / "secret.txt") << "secret";
  // The link leads to a real, readable file, so a failed load of "link" cannot be put down to a
  // missing target.
  std::filesystem::create_symlink(outside.Path() / "secret.txt", Root() / "out.txt");
  Write("ok.txt", "fine");
  LogCapture log;
  // Opening succeeds although four of the five entries are refused; a bad path costs only its own
  // entry.
  ASSERT_TRUE(OpenCatalogue(R"({"assets": [
      {"guid": "g1", "key": "up", "type": "text", "path": "../secret.txt"},
      {"guid": "g2", "key": "abs", "type": "text", "path": "/etc/passwd"},
      {"guid": "g3", "key": "deep", "type": "text", "path": "a/../../b"},
      {"guid": "g4", "key": "link", "type": "text", "path": "out.txt"},
      {"guid": "g5", "key": "ok", "type": "text", "path": "ok.txt", "labels": ["all"]}
  ]})"));
  for (const char* line : {"catalogue.json: assets[0] (key 'up'): path '../secret.txt' refused",
                           "assets[1] (key 'abs'): path '/etc/passwd' refused: absolute path",
                           "assets[2] (key 'deep'): path 'a/../../b' refused",
                           "assets[3] (key 'link'): path 'out.txt' refused: leaves the data"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
  // One error for each refused entry, and none for "ok".
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);

  // "g4" is the guid of the refused link entry, which must not be reachable that way either.
  for (const char* key : {"up", "abs", "deep", "link", "g4"}) {
    EXPECT_FALSE(AssetCatalogue::Contains(key)) << key;
    const auto handle = AssetCatalogue::LoadAssetAsync(key);
    // Even a key that is not in the catalogue gives a handle that has to be stepped to its end
    // before it reads as failed.
    ASSERT_TRUE(Finish(handle)) << key;
    EXPECT_EQ(handle.Status(), LoadStatus::Failed) << key;
    EXPECT_EQ(handle.Result(), nullptr) << key;
  }
  const auto ok = AssetCatalogue::LoadAssetsAsync({"all"}, engine::MergeMode::Union);
  ASSERT_TRUE(Finish(ok));
  ASSERT_EQ(ok.Results<std::string>().size(), 1u);
  EXPECT_EQ(*ok.Result<std::string>(), "fine");
}

TEST_F(CatalogueFile, FileSwappedForALinkOutAfterOpeningIsRefusedOnLoad) {
  vorn::test::TempDataFolder outside;
  std::ofstream(outside.Path() / "secret.txt") << "secret";
  Write("level.txt", "level");
  // At this moment level.txt is an ordinary file, so the entry is accepted. The swap has to come
  // afterwards to reach the check made on load.
  ASSERT_TRUE(OpenCatalogue(
      R"({"assets": [{"guid": "g", "key": "level", "type": "text", "path": "level.txt"}]})"));
  // A link cannot be created over an existing name, so the file goes first.
  std::filesystem::remove(Root() / "level.txt");
  std::filesystem::create_symlink(outside.Path() / "secret.txt", Root() / "level.txt");

  LogCapture log;
  const auto handle = AssetCatalogue::LoadAssetAsync("level");
  ASSERT_TRUE(Finish(handle));
  EXPECT_EQ(handle.Status(), LoadStatus::Failed);
  EXPECT_EQ(handle.OperationException(),
            "asset 'level' (level.txt): path refused: leaves the data folder");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "path refused"));
  EXPECT_EQ(AssetCatalogue::LoadedAssetCount(), 0u);
}

TEST_F(CatalogueFile, UnusableFilesAreRefusedNamingTheFile) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file at all
    const char* error;
  };
  // The broken text `{"assets": [` is 12 characters long, so the parser reports column 13, just
  // past its end. The last case has no "assets" list at all and is still refused for "scenes", as
  // either list may be absent.
  const Case cases[] = {
      {"missing", nullptr, "catalogue.json: No such file or directory"},
      {"not JSON", "{\"assets\": [", "catalogue.json: parse error at line 1, column 13"},
      {"not an object", "[]", "catalogue.json: not a JSON object"},
      {"assets not a list", R"({"assets": {}})", "catalogue.json: field 'assets': not a list"},
      {"scenes not a list", R"({"scenes": 3})", "catalogue.json: field 'scenes': not a list"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case wrote, so that a null `contents` really means no file.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(Root() / AssetCatalogue::DEFAULT_FILE);
    if (c.contents) Write(AssetCatalogue::DEFAULT_FILE, c.contents);
    LogCapture log;
    EXPECT_FALSE(AssetCatalogue::Open(Root())) << c.name;
    EXPECT_FALSE(AssetCatalogue::IsOpen()) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name << ": " << log.Lines()[0].text;
  }
}

TEST_F(CatalogueFile, BadEntriesAreReportedByFileAndEntryAndLeftOut) {
  struct Case {
    const char* entry;
    const char* error;
  };
  // The message names the key whenever it could be read: a missing guid still shows key 'k',
  // whereas the numeric key 7 leaves only the index. The last case takes the guid of the good
  // entry placed before it.
  const Case cases[] = {
      {R"(3)", "assets[1]: not an object"},
      {R"({"key": "k", "type": "text", "path": "a.txt"})",
       "assets[1] (key 'k'): field 'guid': missing field"},
      {R"({"guid": "x", "key": 7, "type": "text", "path": "a.txt"})",
       "assets[1]: field 'key': not a string"},
      {R"({"guid": "x", "key": "k", "type": "", "path": "a.txt"})",
       "assets[1] (key 'k'): field 'type': empty"},
      {R"({"guid": "x", "key": "k", "type": "text"})",
       "assets[1] (key 'k'): field 'path': missing field"},
      {R"({"guid": "x", "key": "k", "type": "text", "path": "a.txt", "labels": "l"})",
       "assets[1] (key 'k'): field 'labels': not a list"},
      {R"({"guid": "x", "key": "k", "type": "text", "path": "a.txt", "labels": [""]})",
       "assets[1] (key 'k'): field 'labels': every label must be a non-empty string"},
      {R"({"guid": "first", "key": "k", "type": "text", "path": "a.txt"})",
       "assets[1] (key 'k'): guid 'first' is already used"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The good entry comes first, so the bad one is always assets[1]. The literal stops after the
    // comma inside the list, and the case's entry plus "]}" completes the JSON. a.txt is never
    // written: opening does not require asset files to exist.
    ASSERT_TRUE(OpenCatalogue(
        std::string(
            R"({"assets": [{"guid": "first", "key": "kept", "type": "text", "path": "a.txt"},)") +
        c.entry + "]}"))
        << c.entry;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("catalogue.json: ") + c.error))
        << c.entry << "\n"
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Exactly one error per entry, so a single fault does not set off further messages.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.entry;
    EXPECT_TRUE(AssetCatalogue::Contains("kept")) << c.entry;
    EXPECT_FALSE(AssetCatalogue::Contains("k")) << c.entry;
  }
}

TEST_F(CatalogueFile, SceneEntriesNeedUniqueKeysAndGuids) {
  LogCapture log;
  // Guids are unique across both lists, so the scene "Ui" is refused for reusing the guid of asset
  // "a". Scene keys must be unique among the scenes, and "Game" stays available despite its
  // rejected repeat.
  ASSERT_TRUE(OpenCatalogue(R"({
      "assets": [{"guid": "shared", "key": "a", "type": "text", "path": "a.txt"}],
      "scenes": [{"guid": "s1", "key": "Game", "scene": "scenes/Game"},
                 {"guid": "s2", "key": "Game", "scene": "scenes/Other"},
                 {"guid": "shared", "key": "Ui", "scene": "scenes/Ui"},
                 {"guid": "s3", "key": "Menu"}],
      "extra": true})"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes[1] (key 'Game'): scene key is already used"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes[2] (key 'Ui'): guid 'shared' is already used"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes[3] (key 'Menu'): field 'scene': missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "catalogue.json: unknown field 'extra' ignored"));
  EXPECT_TRUE(AssetCatalogue::ContainsScene("Game"));
  EXPECT_FALSE(AssetCatalogue::ContainsScene("Ui"));
  EXPECT_FALSE(AssetCatalogue::ContainsScene("Menu"));
}

TEST_F(CatalogueFile, TheGamesCatalogueOpens) {
  LogCapture log;
  // This file is tests/engine/assets/ in the repository.
  const std::filesystem::path repo =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  // The four parent_path calls strip the file name, "assets", "engine" and "tests"; moving this
  // file to another depth means changing their number. Warnings count too, so an unknown field in
  // the game's own catalogue fails this test.
  EXPECT_TRUE(AssetCatalogue::Open(repo / "data"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
