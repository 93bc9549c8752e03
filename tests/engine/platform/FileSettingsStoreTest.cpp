/*
 * Tests a key-value store that keeps its values in memory and writes them to a file on Flush().
 * Some tests go through Open, Set and Flush and then open the file a second time to see what
 * really reached the disk. Others work on the bytes directly, using Encode and Decode or writing
 * damaged files by hand. Failures show up as a null store, a false Flush() or an empty Decode
 * result, and the tests of failing files also check the error log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSettingsStore.h"
#include "engine/platform/LogCapture.h"
#include "support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::FileSettingsStore;
using engine::LogLevel;

class FileSettingsStoreTest : public EngineTest {
 protected:
  [[nodiscard]] std::filesystem::path File() const {
    return folder.Path() / FileSettingsStore::FILE_NAME;
  }
  // Binary mode keeps the damaged bytes exactly as given, with no newline translation.
  void WriteFile(const std::string& bytes) const {
    std::ofstream(File(), std::ios::binary) << bytes;
  }

  // Built anew for each test, so no settings file carries over from one to the next.
  vorn::test::TempDataFolder folder;
};

// Copies by range, so zero bytes inside the encoded data survive.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(FileSettingsStoreTest, WritesReachTheFileOnlyWithAFlushAndNoTemporaryIsLeft) {
  auto store = FileSettingsStore::Open(File());
  ASSERT_NE(store, nullptr);
  store->SetInt("level", 3);
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_FALSE(std::filesystem::exists(File()));  // a missing file is an empty store until then

  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasPendingWrites());
  store->SetInt("level", 4);
  store->SetString("unflushed", "x");
  // What another reader of the file sees is the last flush, as after a crash right now.
  auto other = FileSettingsStore::Open(File());
  ASSERT_NE(other, nullptr);
  // The store already holds 4 in memory, but only the 3 was flushed.
  EXPECT_EQ(other->GetInt("level"), 3);
  EXPECT_FALSE(other->HasKey("unflushed"));

  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(FileSettingsStore::Open(File())->GetInt("level"), 4);
  // Listing the whole folder catches a leftover under any name, not just the expected one.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{std::string(FileSettingsStore::FILE_NAME)});
}

TEST_F(FileSettingsStoreTest, AStaleTemporaryFromACrashIsReplaced) {
  // The temporary's name is the settings path plus ".tmp", so this stands exactly where Flush()
  // writes its own.
  std::ofstream(File().string() + ".tmp") << "half a file";
  auto store = FileSettingsStore::Open(File());
  store->SetString("k", "v");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(FileSettingsStore::Open(File())->GetString("k"), "v");
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(FileSettingsStoreTest, EveryCutOfAFileIsRefusedOrKeepsWholeRecordsOnly) {
  // One value each of string, integer and float, so the cuts below fall inside every one of these
  // record kinds.
  FileSettingsStore::Values values;
  values["a"] = std::string("first value");
  values["b"] = std::int32_t{-7};
  values["c"] = 0.25f;
  const std::string bytes = AsText(FileSettingsStore::Encode(values));
  ASSERT_EQ(FileSettingsStore::Decode(bytes), values);

  int refused = 0;
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const auto decoded = FileSettingsStore::Decode(std::string_view(bytes).substr(0, cut));
    if (!decoded) {
      ++refused;
      continue;
    }
    // A cut at a record boundary is a smaller, valid file holding the first records unchanged.
    for (const auto& [key, value] : *decoded) EXPECT_EQ(values.at(key), value) << "cut " << cut;
  }
  // The loop tries bytes.size() cuts, so this bound lets at most four of them decode. Three record
  // boundaries lie before the end: after the magic, after the first record and after the second.
  EXPECT_GT(refused, static_cast<int>(bytes.size()) - 5);
}

TEST_F(FileSettingsStoreTest, DamagedFilesAreRefusedWithAnErrorNamingTheFile) {
  FileSettingsStore::Values one;
  one["key"] = std::int32_t{1};
  // A valid one-record file serves as the template: bytes 0 to 7 are the magic, byte 8 is the
  // record's type and the rest follows from byte 9. Replacing byte 8 gives an unknown type, and
  // appending everything from byte 8 repeats the same key.
  const std::string valid = AsText(FileSettingsStore::Encode(one));
  const std::string magic = valid.substr(0, 8);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"other magic", "VSET\x02\r\n\x1a"},
      {"text file", "{\"key\": 1}"},
      {"unknown type", magic + "x" + valid.substr(9)},
      {"duplicate key", valid + valid.substr(8)},
      {"length beyond the end", magic + "s" + std::string("\xff\xff\xff\xff", 4) + "key"},
  };
  // Each case has its own LogCapture, so the count of one error covers that case alone.
  for (const auto& [what, bytes] : cases) {
    WriteFile(bytes);
    engine::LogCapture log;
    EXPECT_EQ(FileSettingsStore::Open(File()), nullptr) << what;
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << what;
  }
}

TEST_F(FileSettingsStoreTest, AFlushThatCannotWriteFailsAndKeepsTheWritesPending) {
  // Opening succeeds because a missing file counts as an empty store; the missing parent folder
  // only matters at Flush(), which does not create it.
  const std::filesystem::path noFolder = folder.Path() / "missing" / "settings.vset";
  auto store = FileSettingsStore::Open(noFolder);
  ASSERT_NE(store, nullptr);
  store->SetInt("x", 1);
  {
    engine::LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, noFolder.string()));
  }
  EXPECT_TRUE(store->HasPendingWrites());
  // With the folder in place the same store can retry, and the value set before the failure is
  // written without being set again.
  std::filesystem::create_directories(noFolder.parent_path());
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(FileSettingsStore::Open(noFolder)->GetInt("x"), 1);

  // A folder where the file should be cannot be read as a store either.
  engine::LogCapture log;
  EXPECT_EQ(FileSettingsStore::Open(folder.Path()), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FileSettingsStoreTest, InMemoryStoreNeverTouchesTheDiskAndDataFolderStoreUsesTheFolder) {
  const std::filesystem::path nested = folder.Path() / "deeper" / "data";
  engine::DataFolder::SetOverride(nested);
  {
    auto memory = FileSettingsStore::OpenInMemory();
    memory->SetString("k", "v");
    EXPECT_TRUE(memory->Flush());
    // Flushing in memory has nothing to write to disk but still clears the pending state.
    EXPECT_FALSE(memory->HasPendingWrites());
    EXPECT_EQ(memory->GetString("k"), "v");
  }
  // Has to be checked before the data folder store below creates this very file.
  EXPECT_FALSE(std::filesystem::exists(nested / FileSettingsStore::FILE_NAME));

  auto store = FileSettingsStore::OpenInDataFolder();
  ASSERT_NE(store, nullptr);
  store->SetInt("x", 1);
  // The test never creates nested itself, yet this flush succeeds, unlike the one on a plain path
  // whose parent is missing.
  ASSERT_TRUE(store->Flush());
  EXPECT_TRUE(std::filesystem::exists(nested / FileSettingsStore::FILE_NAME));
}

}  // namespace
