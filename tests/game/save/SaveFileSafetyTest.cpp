#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SettingsStore.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveStore.h"

using namespace vorn;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

constexpr SaveFormat FORMAT = SaveFormat::JSON;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The suffix is added with += because /= would make it a name inside the save path instead of a
// sibling file.
fs::path Rejected() {
  fs::path path = SaveStore::SaveFullPath();
  path += SaveStore::REJECTED_SUFFIX;
  return path;
}

// Stores the backup in the form the store reads: the serialized save as Base64 text, in the format
// the test reads with.
void StoreBackupOfLevel(engine::SettingsStore& settings, int level) {
  SaveData data;
  data.Set("Vorn.Level.CurrentLevelNumber", level);
  settings.SetString(SaveStore::SavePrefsBackupKey(),
                     Base64::Encode(SaveSerializer::Serialize(data, FORMAT)));
}

class SaveFileSafetyTest : public test::SaveTest {};

}  // namespace

TEST_F(SaveFileSafetyTest, OneBadEntryCostsOnlyThatEntry) {
  WriteText(SaveStore::SaveFullPath(),
            R"({"Vorn.Level.CurrentLevelNumber": {"type": "int", "value": 5},
                "Vorn.Game.GamesWon": {"type": "int", "value": 1.5},
                "Vorn.Later": {"type": "quaternion", "value": [0, 0, 0, 1]}})");
  engine::LogCapture log;
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_FALSE(store.IsFirstRun());
  EXPECT_EQ(store.Get("Vorn.Level.CurrentLevelNumber", -1), 5);
  // One warning for each entry left out: 1.5 is no int, and "quaternion" is no known type.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_FALSE(fs::exists(Rejected()));
  // The next write keeps the good value.
  store.Write(FORMAT);
  SaveStore next;
  next.Read(FORMAT);
  EXPECT_EQ(next.Get("Vorn.Level.CurrentLevelNumber", -1), 5);
}

TEST_F(SaveFileSafetyTest, AWhollyRefusedFileIsKeptAsideBeforeAnythingOverwritesIt) {
  const std::vector<std::string> refused = {
      "{\"Vorn.Level.Curr",                                     // torn
      R"({"Vorn.Level.CurrentLevelNumber": {"type": "int"}})",  // nothing usable
      std::string(100000, '[') + std::string(100000, ']'),      // nested too deep
      // which of the two levels was saved cannot be told
      R"({"Vorn.Level.CurrentLevelNumber": {"type": "int", "value": 2},
          "Vorn.Level.CurrentLevelNumber": {"type": "int", "value": 30}})",
  };
  for (const std::string& text : refused) {
    WriteText(SaveStore::SaveFullPath(), text);
    StoreBackupOfLevel(Settings(), 8);
    engine::LogCapture log;
    SaveStore store;
    store.Read(FORMAT);
    EXPECT_EQ(store.Get("Vorn.Level.CurrentLevelNumber", -1), 8) << text.substr(0, 40);
    store.Write(FORMAT);
    EXPECT_EQ(ReadText(Rejected()), text) << text.substr(0, 40);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as")) << text.substr(0, 40);
  }
}

TEST_F(SaveFileSafetyTest, OnlyARegularFileOfBoundedSizeIsRead) {
  StoreBackupOfLevel(Settings(), 3);
  struct Case {
    std::string name;
    void (*make)(const fs::path&);
  };
  // Each case would hang or flood a plain read: opening a fifo waits for a writer, and /dev/zero
  // has no end.
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"too large",
       [](const fs::path& p) {
         // The comma operator creates the file first, since resize_file needs an existing one, and
         // then passes the path on. The result is one byte over the limit.
         fs::resize_file((WriteText(p, "{"), p), SaveSerializer::MAX_BYTES + 1);
       }},
  };
  for (const Case& c : cases) {
    // Needed because the previous pass left a save, and perhaps a rejected item that may be a
    // folder. For a link, remove_all deletes the link and not its target.
    fs::remove_all(SaveStore::SaveFullPath());
    fs::remove_all(Rejected());
    c.make(SaveStore::SaveFullPath());
    engine::LogCapture log;
    SaveStore store;
    store.Read(FORMAT);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reading error: ")) << c.name;
    EXPECT_EQ(store.Get("Vorn.Level.CurrentLevelNumber", -1), 3) << c.name;
    // The write afterwards puts a real save in its place.
    store.Write(FORMAT);
    // symlink_status does not follow links, so a link that merely points at a regular file would
    // fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SaveStore::SaveFullPath()))) << c.name;
  }
}

TEST_F(SaveFileSafetyTest, APlantedTemporaryLinkIsNeverWrittenThrough) {
  const fs::path victim = DataPath() / "victim.txt";
  WriteText(victim, "untouched");
  // Links under every name an older game or a guess would use.
  for (const char* name : {"Save.dat.tmp", "Save.dat.tmp-0", "Save.dat.tmp-aaaaaaaaaa"}) {
    // A writer that simply opened one of these names would follow the link and overwrite the
    // victim's text.
    fs::create_symlink(victim, DataPath() / name);
  }
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", 2);
  for (int i = 0; i < 20; ++i) store.Write(FORMAT);
  EXPECT_EQ(ReadText(victim), "untouched");
  SaveStore next;
  next.Read(FORMAT);
  EXPECT_EQ(next.Get("Vorn.Level.CurrentLevelNumber", -1), 2);
  // Cleaning up leftovers removes files only, never what a link points at.
  EXPECT_TRUE(fs::exists(victim));
}

// A write the disk cannot take (here a file-size limit, as a full disk would) keeps the old save
// and leaves no temporary file behind, however many writes fail.
TEST_F(SaveFileSafetyTest, AFailedWriteKeepsTheOldSaveAndLeavesNoTemporaryFile) {
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", 5);
  store.Write(FORMAT);
  const std::string before = ReadText(SaveStore::SaveFullPath());
  store.Set("Vorn.Padding", std::string(64 * 1024, 'x'));
  {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) store.Write(FORMAT);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Writing error: cannot write"));
  }
  EXPECT_EQ(ReadText(SaveStore::SaveFullPath()), before);
  for (const auto& entry : fs::directory_iterator(DataPath()))
    EXPECT_FALSE(AtomicFile::IsTemporaryOf(entry.path(), SaveStore::SaveFullPath()))
        << entry.path();
}

namespace {

// Save data whose compact JSON is exactly `size` bytes: the level and a padding string.
SaveData SaveOfCompactSize(std::size_t size) {
  SaveData data;
  data.Set("Vorn.Level.CurrentLevelNumber", 5);
  data.Set("Vorn.Padding", std::string());
  const std::size_t empty = SaveSerializer::ToDocument(data).dump().size();
  data.Set("Vorn.Padding", std::string(size - empty, 'x'));
  return data;
}

}  // namespace

// Whatever the writer writes, the reader takes back, from the file and from the backup alike:
// indented text that would pass the limit is written compactly, up to the limit's last byte
// (each Base64 padding of the backup included).
TEST_F(SaveFileSafetyTest, ASaveUpToTheLimitReadsBackFromTheFileAndFromTheBackup) {
  for (const std::size_t size :
       {SaveSerializer::MAX_BYTES, SaveSerializer::MAX_BYTES - 1, SaveSerializer::MAX_BYTES - 2}) {
    SCOPED_TRACE(size);
    SaveStore store;
    store.Data() = SaveOfCompactSize(size);
    engine::LogCapture log;
    store.Write(FORMAT);
    EXPECT_EQ(fs::file_size(SaveStore::SaveFullPath()), size);
    for (const bool fromBackup : {false, true}) {
      if (fromBackup) fs::remove(SaveStore::SaveFullPath());
      SaveStore next;
      next.Read(FORMAT);
      EXPECT_EQ(next.Get("Vorn.Level.CurrentLevelNumber", -1), 5) << fromBackup;
      EXPECT_EQ(next.Get("Vorn.Padding", std::string()).size(),
                store.Get("Vorn.Padding", std::string()).size());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "only the line that the backup is read";
  }
}

// Save data the reader would refuse is never written: the error says why, and the file and
// backup of the last save stay, so the next start continues from there.
TEST_F(SaveFileSafetyTest, ASaveTooLargeToReadBackIsRefusedAndTheLastOneKept) {
  for (const SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
    SCOPED_TRACE(static_cast<int>(format));
    SaveStore store;
    store.Set("Vorn.Level.CurrentLevelNumber", 5);
    store.Write(format);
    const std::string file = ReadText(SaveStore::SaveFullPath());
    const std::string backup = Settings().GetString(SaveStore::SavePrefsBackupKey());
    store.Set("Vorn.Level.CurrentLevelNumber", 6);
    store.Set("Vorn.Padding", std::string(SaveSerializer::MAX_BYTES, 'x'));
    engine::LogCapture log;
    store.Write(format);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than the limit of 4194304 bytes"));
    EXPECT_EQ(ReadText(SaveStore::SaveFullPath()), file);
    EXPECT_EQ(Settings().GetString(SaveStore::SavePrefsBackupKey()), backup);
    SaveStore next;
    next.Read(format);
    EXPECT_EQ(next.Get("Vorn.Level.CurrentLevelNumber", -1), 5);
  }
}

namespace {

// The fixture's store, counting how often each string value is read whole.
class ReadCountingSettings final : public engine::SettingsStore {
 public:
  explicit ReadCountingSettings(engine::SettingsStore& store) : inner(store) {}
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    ++reads[std::string(key)];
    return inner.GetString(key, defaultValue);
  }
  int GetInt(std::string_view key, int defaultValue) const override {
    return inner.GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return inner.GetFloat(key, defaultValue);
  }
  std::size_t StringSize(std::string_view key) const override { return inner.StringSize(key); }
  void SetString(std::string_view key, std::string_view value) override {
    inner.SetString(key, value);
  }
  void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { inner.SetFloat(key, value); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  bool Flush() override { return inner.Flush(); }

  mutable std::map<std::string, int, std::less<>> reads;

 private:
  engine::SettingsStore& inner;
};

}  // namespace

// A backup larger than any save is measured and ignored, never read whole.
TEST_F(SaveFileSafetyTest, ABackupLargerThanASaveIsIgnoredUnread) {
  Settings().SetString(SaveStore::SavePrefsBackupKey(),
                       std::string(2 * SaveSerializer::MAX_BYTES, 'A'));
  ReadCountingSettings counting(Settings());
  const engine::ScopedService<engine::SettingsStore> use(counting);
  engine::LogCapture log;
  SaveStore store;
  store.Read(FORMAT);
  EXPECT_TRUE(store.IsFirstRun());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is larger than a save can be"));
  EXPECT_EQ(counting.reads[SaveStore::SavePrefsBackupKey()], 0);
}
