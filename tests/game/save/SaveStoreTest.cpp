/*
 * Follows a save across runs of the game: one SaveStore sets values and writes them, and a second
 * one reads them as the next run would. Between the two steps the tests remove or damage the file,
 * the backup in the settings store, or both. The file comes first, the backup steps in when the
 * file is missing, empty or unreadable, and a first run is reported when neither yields data.
 * IDirectWritable values take a separate path, each to its own file in a side folder, and do not
 * appear in the save data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/platform/LogCapture.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveStore.h"

using namespace vorn;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

constexpr SaveFormat FORMAT = SaveFormat::JSON;

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  return AtomicFile::ReadAll(path, SaveSerializer::MAX_BYTES);
}

void WriteRaw(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A save written by an earlier run: the file and its backup.
void WriteSaveWithLevel(int level, SaveFormat format = FORMAT) {
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", level);
  store.Write(format);
}

// Builds the very text that Write leaves in the settings store for a save holding just this level,
// so a test can compare backups as strings. One more key in the store would break that equality.
std::string BackupOf(int level, SaveFormat format = FORMAT) {
  SaveData data;
  data.Set("Vorn.Level.CurrentLevelNumber", level);
  return Base64::Encode(SaveSerializer::Serialize(data, format));
}

// The tests save levels of 1 and up, so -1 means that no level was read.
int ReadLevel(SaveStore& store) { return store.Get("Vorn.Level.CurrentLevelNumber", -1); }

// A side-file value: a few raw bytes.
class Blob : public IDirectWritable {
 public:
  Blob() = default;
  explicit Blob(std::vector<std::uint8_t> raw) : bytes(std::move(raw)) {}
  [[nodiscard]] std::vector<std::uint8_t> GetByteArray() const override { return bytes; }
  // Replaces the old content instead of adding to it. The span must not point into this object's
  // own bytes, which assign does not allow.
  void SetWritable(std::span<const std::uint8_t> data) override {
    bytes.assign(data.begin(), data.end());
  }
  std::vector<std::uint8_t> bytes;
};

class SaveStoreTest : public test::SaveTest {};

}  // namespace

TEST_F(SaveStoreTest, NothingSavedIsAFirstRun) {
  engine::LogCapture log;
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_TRUE(store.IsFirstRun());
  EXPECT_TRUE(store.Data().Empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "First run..."));
  // A missing file is normal on a first run, so it is not worth a warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveStoreTest, DeletedFileFallsBackToTheBackupAndTheNextWriteRecreatesIt) {
  WriteSaveWithLevel(12);
  // The backup written along with the file is now the one remaining source of level 12.
  fs::remove(SaveStore::SaveFullPath());

  engine::LogCapture log;
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_FALSE(store.IsFirstRun());
  EXPECT_EQ(ReadLevel(store), 12);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings store backup"));

  store.Write(FORMAT);
  EXPECT_TRUE(SaveStore::HasSave());
}

TEST_F(SaveStoreTest, FileWithAnEmptyMapLosesToTheBackup) {
  // This parses without an error but holds no entries. Taking it as a valid save would wipe the
  // player's progress although the backup still has it.
  WriteRaw(SaveStore::SaveFullPath(), "{}");
  Settings().SetString(SaveStore::SavePrefsBackupKey(), BackupOf(5));
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_EQ(ReadLevel(store), 5);
  EXPECT_FALSE(store.IsFirstRun());
}

TEST_F(SaveStoreTest, CorruptFileIsReportedAndTheBackupRead) {
  // The text breaks off inside a key, as a torn write would leave it.
  WriteRaw(SaveStore::SaveFullPath(), "{\"Vorn.Level.Curr");
  Settings().SetString(SaveStore::SavePrefsBackupKey(), BackupOf(8));
  engine::LogCapture log;
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reading error: "));
  EXPECT_EQ(ReadLevel(store), 8);

  // Without a backup the same file means a first run.
  Settings().DeleteKey(SaveStore::SavePrefsBackupKey());
  // A new store is needed, as the first one already holds level 8 from the backup.
  SaveStore alone;
  alone.Read(FORMAT);
  EXPECT_TRUE(alone.IsFirstRun());
}

TEST_F(SaveStoreTest, UndecodableBackupCountsAsNoBackup) {
  // The two backups fail at different stages. The first has characters outside the Base64
  // alphabet; the second decodes well, but its bytes are not a JSON save. There is no file either,
  // so both end in a first run.
  for (const std::string& backup :
       {std::string("not*base64!"), Base64::Encode(std::vector<std::uint8_t>{0xff, 0x00, 0x13})}) {
    Settings().SetString(SaveStore::SavePrefsBackupKey(), backup);
    engine::LogCapture log;
    SaveStore store;
    store.Read(FORMAT);
    EXPECT_TRUE(store.IsFirstRun()) << backup;
    EXPECT_TRUE(store.Data().Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it is ignored")) << backup;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "First run..."));
  }
}

TEST_F(SaveStoreTest, EachFormatRoundTripsThroughTheFileAndTheBackupHoldsItsBytes) {
  // Both passes use the same folder, so the JSON save also has to replace the Binary one cleanly.
  // Each save is read in the format it was written in.
  for (const SaveFormat format : {SaveFormat::Binary, SaveFormat::JSON}) {
    SaveStore store;
    store.Set("Vorn.Game.IsNewUser", false);
    store.Set("Vorn.Level.CurrentLevelNumber", 31);
    store.Set("Vorn.Currency.GOLD", 1250.0);
    store.Set("Vorn.Game.History", StateHistory({"GamePlayState"}));
    store.Set("Vorn.Score.Scores", test::SavedPair{3, 9});
    store.Write(format);

    const std::vector<std::uint8_t> bytes = FileBytes(SaveStore::SaveFullPath());
    // The backup is the file's exact bytes in Base64, so either source goes through the same
    // decoding in the same format.
    EXPECT_EQ(Settings().GetString(SaveStore::SavePrefsBackupKey()), Base64::Encode(bytes));

    SaveStore next;
    next.Read(format);
    EXPECT_EQ(next.Data(), store.Data());
    EXPECT_FALSE(next.Get("Vorn.Game.IsNewUser", true));
    EXPECT_EQ(next.Get("Vorn.Currency.GOLD", 0.0), 1250.0);
    EXPECT_EQ(next.Get("Vorn.Score.Scores", test::SavedPair{}), (test::SavedPair{3, 9}));
    EXPECT_EQ(next.Get("Vorn.Game.History", StateHistory{}).entries,
              std::vector<std::string>{"GamePlayState"});
  }
}

TEST_F(SaveStoreTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
  WriteSaveWithLevel(1);
  const std::vector<std::uint8_t> before = FileBytes(SaveStore::SaveFullPath());

  // The new bytes reach the temporary file (whole, or torn by a crash mid-write), then the
  // process dies before the rename.
  SaveData next;
  next.Set("Vorn.Level.CurrentLevelNumber", 2);
  std::vector<std::uint8_t> bytes = SaveSerializer::Serialize(next, FORMAT);
  // WriteTemporary does the first half of a write and leaves out the rename, which is the state a
  // crash at that point would leave on disk.
  const fs::path whole = AtomicFile::WriteTemporary(SaveStore::SaveFullPath(), bytes);
  EXPECT_EQ(FileBytes(SaveStore::SaveFullPath()), before);
  bytes.resize(bytes.size() / 2);
  const fs::path torn = AtomicFile::WriteTemporary(SaveStore::SaveFullPath(), bytes);
  // Each call needs a name of its own, or a second write could overwrite a temporary file that is
  // still in use.
  EXPECT_NE(whole, torn);
  EXPECT_EQ(FileBytes(SaveStore::SaveFullPath()), before);

  SaveStore restarted;
  restarted.Read(FORMAT);
  // Level 1 shows that the read ignored even the whole temporary file with level 2: data counts as
  // saved once it has been renamed into place.
  EXPECT_EQ(ReadLevel(restarted), 1);

  // The read removed the leftover temporary files; the next write replaces the save.
  EXPECT_FALSE(fs::exists(whole));
  EXPECT_FALSE(fs::exists(torn));
  restarted.Set("Vorn.Level.CurrentLevelNumber", 3);
  restarted.Write(FORMAT);
  // Looks at the whole folder because the name of the last write's temporary file is not known
  // here.
  for (const auto& entry : fs::directory_iterator(DataPath()))
    EXPECT_FALSE(AtomicFile::IsTemporaryOf(entry.path(), SaveStore::SaveFullPath()))
        << entry.path();
  SaveStore again;
  again.Read(FORMAT);
  EXPECT_EQ(ReadLevel(again), 3);
}

TEST_F(SaveStoreTest, FailedWriteStillUpdatesTheBackupWhichTheNextReadUses) {
  WriteSaveWithLevel(4);
  // Something that cannot be replaced by a file now sits where the save goes.
  fs::remove(SaveStore::SaveFullPath());
  // A file cannot be renamed over a folder, and the entry inside keeps a plain remove from
  // clearing the way.
  fs::create_directories(SaveStore::SaveFullPath() / "blocker");

  engine::LogCapture log;
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", 6);
  store.Write(FORMAT);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Writing error: "));
  // The backup must move from level 4 to 6 although the file write failed; otherwise the next read
  // would bring back the older level.
  EXPECT_EQ(Settings().GetString(SaveStore::SavePrefsBackupKey()), BackupOf(6));

  SaveStore next;
  next.Read(FORMAT);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reading error: "));
  EXPECT_EQ(ReadLevel(next), 6);
}

TEST_F(SaveStoreTest, TypedAccess) {
  engine::LogCapture log;
  SaveStore store;
  store.Set("Vorn.Game.GamesWon", 3);
  EXPECT_EQ(store.Get("Vorn.Game.GamesWon", 0), 3);  // before any write
  EXPECT_EQ(store.Get("Vorn.Game.Missing", 9), 9);

  // SetDefault fills in missing keys and leaves existing ones alone: GamesWon stays 3 rather than
  // 0, while GamesFailed becomes 1, which Get then returns in place of its own default of 0.
  store.SetDefault("Vorn.Game.GamesWon", 0);
  store.SetDefault("Vorn.Game.GamesFailed", 1);
  EXPECT_EQ(store.Get("Vorn.Game.GamesWon", 0), 3);
  EXPECT_EQ(store.Get("Vorn.Game.GamesFailed", 0), 1);

  // The type of the default picks the type to read. 0.0 asks for a double, and the stored int is
  // not converted, so changing a default from 0 to 0.0 breaks reading older values.
  EXPECT_THROW((void)store.Get("Vorn.Game.GamesWon", 0.0), SaveTypeError);

  EXPECT_EQ(store.Get("", 5), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Key is null or empty. Returning default value for requested type."));
  store.Set("", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Key is null or empty"));
  store.Set("Vorn.Blob", std::shared_ptr<IDirectWritable>());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Value is null"));
  // GamesWon and GamesFailed. The lookup of a missing key, the empty key and the null value have
  // added nothing.
  EXPECT_EQ(store.Data().Count(), 2u);
}

TEST_F(SaveStoreTest, SideFilesStayInTheirFolder) {
  const fs::path sideFolder = SaveStore::DirectWriteableFolder();
  EXPECT_EQ(SaveStore::GetDirectWriteablePath("photo"), sideFolder / "photo.dat");

  SaveStore store;
  engine::LogCapture log;
  // The last key is built with its length so that the zero byte stays in it; without the 5 the
  // string would end at "nul", an ordinary name.
  const std::vector<std::string> refused = {
      "", ".", "..", "../escape", "/tmp/vorn-escape", "a/b", "a\\b", std::string("nul\0x", 5)};
  for (const std::string& key : refused) {
    EXPECT_FALSE(SaveStore::GetDirectWriteablePath(key).has_value()) << key;
    store.Set(key, std::make_shared<Blob>(std::vector<std::uint8_t>{1}));
    std::shared_ptr<Blob> read;
    EXPECT_FALSE(store.TryGetDirectWritable(key, read)) << key;
  }
  // At least one warning for each of the eight keys. The bound is open because every key goes
  // through three calls that may each log.
  EXPECT_GE(log.Count(LogLevel::Warning), 8u);

  store.Set("photo", std::make_shared<Blob>(std::vector<std::uint8_t>{7, 8, 9}));
  EXPECT_TRUE(store.Data().Empty());  // side-file values are not save data
  store.Write(FORMAT);

  // Only the save and the one side file were written; nothing outside the folders.
  std::vector<fs::path> written;
  for (const auto& entry : fs::recursive_directory_iterator(DataPath())) {
    if (entry.is_regular_file() && entry.path().filename() != "settings.sqlite3") {
      written.push_back(fs::relative(entry.path(), DataPath()));
    }
  }
  // Directory iteration has no fixed order, so the paths are sorted before they are compared.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<fs::path>{"DirectPath/photo.dat", "Save.dat"}));
  EXPECT_FALSE(fs::exists(DataPath().parent_path() / "escape.dat"));
  EXPECT_FALSE(fs::exists("/tmp/vorn-escape.dat"));

  // A fresh store reads the side file; the stored object itself is returned while it is held.
  SaveStore fresh;
  std::shared_ptr<Blob> read;
  ASSERT_TRUE(fresh.TryGetDirectWritable("photo", read));
  EXPECT_EQ(read->bytes, (std::vector<std::uint8_t>{7, 8, 9}));
  // The call reports failure and still replaces the pointer: the 7, 8, 9 of the previous read must
  // not pass for the content of "absent".
  EXPECT_FALSE(fresh.TryGetDirectWritable("absent", read));
  ASSERT_NE(read, nullptr);  // a new, empty value
  EXPECT_TRUE(read->bytes.empty());
  auto held = std::make_shared<Blob>();
  store.Set("photo", held);
  ASSERT_TRUE(store.TryGetDirectWritable("photo", read));
  // Compares pointers, not bytes. The file still holds 7, 8, 9 because nothing was written since,
  // while the held object is empty, so the object in memory wins over the file.
  EXPECT_EQ(read, held);
}

TEST_F(SaveStoreTest, DeletingTheSaveAndTheBackup) {
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", 2);
  store.Set("photo", std::make_shared<Blob>(std::vector<std::uint8_t>{1}));
  store.Write(FORMAT);
  ASSERT_TRUE(SaveStore::HasSave());
  ASSERT_TRUE(SaveStore::HasBackup());

  // Takes the side files along with the save but leaves the backup, from which a later read would
  // restore the data. Removing everything therefore needs DeleteBackup as well.
  SaveStore::DeleteSave();
  EXPECT_FALSE(SaveStore::HasSave());
  EXPECT_FALSE(fs::exists(SaveStore::DirectWriteableFolder()));

  // Opened before both DeleteBackup calls, so the final count of one spans the two. The warning
  // for the first call also shows that the backup was still there after DeleteSave.
  engine::LogCapture log;
  SaveStore::DeleteBackup();
  EXPECT_FALSE(SaveStore::HasBackup());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, SaveStore::SavePrefsBackupKey()));
  SaveStore::DeleteBackup();  // nothing left: no second warning
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}
