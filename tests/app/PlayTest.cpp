#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveStore.h"
#include "support/EngineTest.h"
#include "support/ForeignSqliteLock.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

struct PlayOutcome {
  int code;
  std::string out;
  std::string err;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The program name goes in first, as in a real argv. The pointers in argv refer to the strings in
// args, so args must not change once they are taken.
PlayOutcome Play(std::vector<std::string> args) {
  args.insert(args.begin(), "vorn");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::Run(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  return {code, std::move(out), testing::internal::GetCapturedStderr()};
}

// The data folders are made in a run of the test's own; each Play is a run of its own.
class PlayTest : public EngineTest {};

TEST_F(PlayTest, AHeadlessRunStartsTheGameAndReachesTheFirstLevelsReadyState) {
  vorn::test::TempDataFolder data;
  const PlayOutcome play = Play({"--headless", "--frames", "30", "--data-dir", data.Path()});
  EXPECT_EQ(play.code, 0);
  EXPECT_NE(play.out.find("vorn: level 1 is loaded and ready to play\n"), std::string::npos)
      << play.out;
  EXPECT_NE(play.out.find("vorn: ran 30 frames headless"), std::string::npos) << play.out;
}

// The periodic save after 90 s of game time writes the file and the backup; the backup is in
// the data folder's settings file once the game has ended.
TEST_F(PlayTest, TheSaveBackupOutlivesTheProcess) {
  vorn::test::TempDataFolder data;
  // At 60 frames a second, 90 s is 5400 frames, so 5500 passes the periodic save with 100 to
  // spare.
  ASSERT_EQ(Play({"--headless", "--frames", "5500", "--data-dir", data.Path()}).code, 0);
  const auto settings = engine::SqliteSettingsStore::Open(data.Path() / "settings.sqlite3");
  ASSERT_NE(settings, nullptr);
  // The settings hold the backup as Base64 text. Decoded, it must match Save.dat byte for byte.
  const auto backup =
      vorn::Base64::Decode(settings->GetString(vorn::SaveStore::SavePrefsBackupKey()));
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(*backup,
            vorn::AtomicFile::ReadAll(data.Path() / "Save.dat", vorn::SaveSerializer::MAX_BYTES));
}

TEST_F(PlayTest, ASecondGameOnTheSameDataFolderSaysSoAndExitsWithTwo) {
  vorn::test::TempDataFolder data;
  std::string error;
  // The lock lives as long as first, so it is still held during Play. Both sides are in one
  // process here, so the lock has to refuse a second holder there too.
  const auto first = engine::DataFolderLock::Acquire(data.Path(), error);
  ASSERT_NE(first, nullptr) << error;
  const PlayOutcome second = Play({"--headless", "--frames", "30", "--data-dir", data.Path()});
  EXPECT_EQ(second.code, 2);
  EXPECT_EQ(second.err, "vorn: the data folder " + data.Path().string() +
                            " is in use by another running game\n");
  EXPECT_FALSE(fs::exists(data.Path() / "Save.dat"));
}

// Runs as a user who may not write what root may: root passes every permission check, so a
// test run by root plays as nobody in between.
class AsUnprivilegedUser {
 public:
  AsUnprivilegedUser() : root(::geteuid() == 0) {
    if (root) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~AsUnprivilegedUser() {
    if (root) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

 private:
  bool root;
};

std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data folder the game may not write: it says so in one line, plays from the save that is
// there (past the periodic save at 90 s and the save at the end), and changes nothing.
TEST_F(PlayTest, AReadOnlyDataFolderIsPlayedWithNothingKept) {
  vorn::test::TempDataFolder data;
  const fs::path folder = data.Path() / "read-only";
  fs::create_directories(folder);
  vorn::SaveData save;
  save.Set("Vorn.Level.CurrentLevelNumber", 3);
  save.Set("Vorn.Level.HighestLevelNumber", 3);
  vorn::AtomicFile::Write(folder / "Save.dat",
                          vorn::SaveSerializer::Serialize(save, vorn::SaveFormat::JSON));
  const std::string before = ReadWhole(folder / "Save.dat");
  fs::permissions(data.Path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  PlayOutcome play;
  {
    const AsUnprivilegedUser user;
    play = Play({"--headless", "--frames", "5500", "--data-dir", folder});
  }
  EXPECT_EQ(play.code, 0) << play.err;
  EXPECT_NE(play.out.find("vorn: level 3 is loaded and ready to play"), std::string::npos)
      << play.out;
  EXPECT_NE(play.err.find("The data folder " + folder.string() +
                          " is read-only: progress will not be kept."),
            std::string::npos)
      << play.err;
  EXPECT_EQ(std::count(play.err.begin(), play.err.end(), '\n'), 1) << play.err;
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{"Save.dat"});
  EXPECT_EQ(ReadWhole(folder / "Save.dat"), before);
}

// Save.dat is gone and another program keeps the settings store locked: the run says so and
// keeps nothing, so the level-5 backup is still there for the next start.
TEST_F(PlayTest, ALockedSettingsStoreIsNeverReplacedByAFirstRun) {
  vorn::test::TempDataFolder data;
  const fs::path file = data.Path() / engine::SqliteSettingsStore::FILE_NAME;
  vorn::SaveData save;
  save.Set("Vorn.Level.CurrentLevelNumber", 5);
  const std::string backup =
      vorn::Base64::Encode(vorn::SaveSerializer::Serialize(save, vorn::SaveFormat::JSON));
  engine::SqliteSettingsStore::Open(file)->SetString(vorn::SaveStore::SavePrefsBackupKey(), backup);
  PlayOutcome play;
  {
    const test::ForeignSqliteLock lock(file);
    play = Play({"--headless", "--frames", "5500", "--data-dir", data.Path()});
  }
  EXPECT_EQ(play.code, 0) << play.err;
  EXPECT_NE(play.err.find("The settings store is locked by another program: progress will not "
                          "be kept."),
            std::string::npos)
      << play.err;
  EXPECT_FALSE(fs::exists(data.Path() / "Save.dat"));
  EXPECT_EQ(
      engine::SqliteSettingsStore::Open(file)->GetString(vorn::SaveStore::SavePrefsBackupKey()),
      backup);
}

TEST_F(PlayTest, AnEmptyDataFolderNameIsRefused) {
  const PlayOutcome play = Play({"--headless", "--data-dir", ""});
  EXPECT_EQ(play.code, 2);
  EXPECT_NE(play.err.find("--data-dir needs a folder"), std::string::npos) << play.err;
}

TEST_F(PlayTest, WithoutAnyLoadableLevelTheRunFails) {
  vorn::test::TempDataFolder data;
  const fs::path gameData = data.Path() / "game";
  // The levels folder exists but is empty, so the run finds no level to load and ends with 1, not
  // the 2 of refused input.
  fs::create_directories(gameData / "levels");
  const vorn::test::ScopedEnv useGameData("VORN_GAME_DATA", gameData.string());
  const PlayOutcome play = Play({"--headless", "--frames", "30", "--data-dir", data.Path()});
  EXPECT_EQ(play.code, 1);
  EXPECT_NE(play.err.find("vorn: no level could be loaded"), std::string::npos) << play.err;
}

}  // namespace
