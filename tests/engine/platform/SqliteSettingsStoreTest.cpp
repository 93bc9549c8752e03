#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::LogLevel;
using engine::SqliteSettingsStore;

class SqliteSettingsStoreTest : public EngineTest {
 protected:
  [[nodiscard]] std::filesystem::path File() const {
    return folder.Path() / SqliteSettingsStore::FILE_NAME;
  }
  [[nodiscard]] std::unique_ptr<SqliteSettingsStore> OpenFile() const {
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_NE(store, nullptr);
    return store;
  }

  vorn::test::TempDataFolder folder;
};

TEST(SqliteSettingsStore, TypedValuesRoundTripAndOtherTypesReadAsTheDefault) {
  auto store = SqliteSettingsStore::OpenInMemory();
  ASSERT_NE(store, nullptr);

  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);

  store->SetString("name", "Vorn");
  store->SetInt("count", -42);
  store->SetFloat("volume", 0.75f);
  EXPECT_EQ(store->GetString("name"), "Vorn");
  EXPECT_EQ(store->GetInt("count"), -42);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);

  // A key holds one type; asking for another gives the default, not a conversion.
  EXPECT_EQ(store->GetInt("name", 5), 5);
  EXPECT_EQ(store->GetFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("volume", "none"), "none");

  // Setting another type replaces the value and its type.
  store->SetInt("name", 3);
  EXPECT_EQ(store->GetInt("name"), 3);
  EXPECT_EQ(store->GetString("name", "gone"), "gone");
}

TEST(SqliteSettingsStore, ExtremeNumbersRoundTrip) {
  auto store = SqliteSettingsStore::OpenInMemory();
  const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()};
  for (const int value : ints) {
    store->SetInt("int", value);
    EXPECT_EQ(store->GetInt("int", 99), value);
  }
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity(),
                                     0.1f};
  for (const float value : floats) {
    store->SetFloat("float", value);
    const float read = store->GetFloat("float", 99.0f);
    EXPECT_EQ(read, value);
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
  }
  store->SetFloat("float", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store->HasKey("float"));
  EXPECT_TRUE(std::isnan(store->GetFloat("float", 1.0f)));
}

TEST(SqliteSettingsStore, HasKeyDeleteKeyAndDeleteAll) {
  auto store = SqliteSettingsStore::OpenInMemory();
  store->SetString("a", "");
  store->SetInt("b", 0);
  store->SetFloat("c", 0.0f);
  EXPECT_TRUE(store->HasKey("a"));  // an empty string is a value
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("d"));

  store->DeleteKey("a");
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("b", 1);  // still usable afterwards
  EXPECT_EQ(store->GetInt("b"), 1);
}

TEST_F(SqliteSettingsStoreTest, OddKeysAndValuesAreStoredVerbatimAndKeptApart) {
  const std::vector<std::string> keys = {
      "",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE settings; --",
      "Größe ★ 日本語 🚗",
      "%",
      "_",
      "a%",
      "A",
      "a",
      "tab\tnew\nline",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      std::string(5000, 'k'),
  };
  {
    auto store = OpenFile();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      store->SetString(keys[i], keys[i] + "=" + std::to_string(i));
    }
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenFile();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetString(keys[i]), keys[i] + "=" + std::to_string(i)) << "key " << i;
  }
  // Deleting one never touches the others (no pattern matching, no truncation at NUL).
  store->DeleteKey("a%");
  store->DeleteKey(std::string("nul\0inside", 10));
  EXPECT_FALSE(store->HasKey("a%"));
  EXPECT_FALSE(store->HasKey(std::string("nul\0inside", 10)));
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("%"));
  EXPECT_TRUE(store->HasKey(std::string("nul\0other", 9)));
  EXPECT_TRUE(store->HasKey("'; DROP TABLE settings; --"));
}

TEST_F(SqliteSettingsStoreTest, LargeValueSurvivesFlushAndReopen) {
  // A Base64 save backup of several megabytes.
  constexpr std::string_view ALPHABET =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string backup(6u << 20, '=');
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i + 2 < backup.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    backup[i] = ALPHABET[state >> 26];
  }
  {
    auto store = OpenFile();
    store->SetString("vorn_BACKUP", backup);
    store->SetString("vorn_BACKUP", backup);  // replacing it in the same transaction
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenFile();
  EXPECT_TRUE(store->HasKey("vorn_BACKUP"));
  EXPECT_EQ(store->GetString("vorn_BACKUP"), backup);
}

TEST_F(SqliteSettingsStoreTest, WritesAreReadableAtOnceAndFlushCommitsThem) {
  auto store = OpenFile();
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_TRUE(store->Flush());  // nothing to commit

  store->SetInt("level", 3);
  store->SetString("name", "x");
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("level"), 3);

  // Another connection sees only committed data.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  const auto count = [other] {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM settings", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rows;
  };
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(count(), 2);

  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(other);
}

TEST_F(SqliteSettingsStoreTest, DestroyingTheStoreFlushes) {
  OpenFile()->SetString("kept", "yes");
  EXPECT_EQ(OpenFile()->GetString("kept"), "yes");
}

TEST_F(SqliteSettingsStoreTest, ACrashBeforeFlushLosesExactlyTheUnflushedWrites) {
  {
    auto store = OpenFile();
    store->SetInt("flushed", 1);
    ASSERT_TRUE(store->Flush());
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteSettingsStore::Open(File());
    store->SetInt("flushed", 2);
    store->SetInt("second", 2);
    store->Flush();
    store->SetInt("second", 3);
    store->SetInt("unflushed", 3);
    store->DeleteKey("flushed");
    std::_Exit(0);  // no destructors: the process dies with the transaction open
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = OpenFile();
  EXPECT_EQ(store->GetInt("flushed"), 2);
  EXPECT_EQ(store->GetInt("second"), 2);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(SqliteSettingsStoreTest, OpenInDataFolderUsesTheDataFolder) {
  const std::filesystem::path nested = folder.Path() / "deeper" / "data";
  engine::DataFolder::SetOverride(nested);
  auto store = SqliteSettingsStore::OpenInDataFolder();
  ASSERT_NE(store, nullptr);
  store->SetInt("x", 1);
  ASSERT_TRUE(store->Flush());
  EXPECT_TRUE(std::filesystem::exists(nested / SqliteSettingsStore::FILE_NAME));
}

TEST_F(SqliteSettingsStoreTest, UnusableFilesAreRefusedWithAnError) {
  const std::filesystem::path garbage = folder.Path() / "garbage.sqlite3";
  std::ofstream(garbage) << "this is not a database, just some text long enough to be read......"
                         << std::string(200, '.');
  const std::filesystem::path noFolder = folder.Path() / "missing" / "settings.sqlite3";

  for (const auto& path : {garbage, noFolder}) {
    engine::LogCapture log;
    EXPECT_EQ(SqliteSettingsStore::Open(path), nullptr) << path;
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  }
}

}  // namespace
