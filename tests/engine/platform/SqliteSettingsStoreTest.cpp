/*
 * Checks that the SQLite-backed settings store batches writes in an open transaction, shows them
 * at once through its own connection, and makes them durable on Flush or destruction. The fixture
 * gives the tests a temporary folder, and OpenFile can be called repeatedly on the same path,
 * which is how a test closes a store and reads back what survived. Commit state is observed from
 * outside, through a second SQLite connection or a forked process that dies early.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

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
  // Failure to open is recorded with EXPECT, so the test goes on and the caller still receives the
  // null pointer.
  [[nodiscard]] std::unique_ptr<SqliteSettingsStore> OpenFile() const {
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_NE(store, nullptr);
    return store;
  }

  vorn::test::TempDataFolder folder;
};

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
  // Prepares a fresh statement per call and finalizes it, so no read snapshot stays open between
  // calls and the second count can see the new commit.
  const auto count = [other] {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM settings", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rows;
  };
  // Two keys are written but uncommitted, so the other connection counts 0 rows; after Flush it
  // counts 2.
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(count(), 2);

  // WAL mode is stored in the database file, so this second connection reports it too. In WAL a
  // reader does not block the writer's commit.
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(other);
}

TEST_F(SqliteSettingsStoreTest, DestroyingTheStoreFlushes) {
  // The temporary store dies at the end of this statement, so its destructor is what commits
  // before the next line opens the file again.
  OpenFile()->SetString("kept", "yes");
  EXPECT_EQ(OpenFile()->GetString("kept"), "yes");
}

TEST_F(SqliteSettingsStoreTest, ACrashBeforeFlushLosesExactlyTheUnflushedWrites) {
  {
    // The block closes this store before the fork, because an SQLite connection must not be
    // carried into a child process.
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
    // Everything from here on is uncommitted. The parent must find "flushed" and "second" both at
    // 2, as the last Flush left them: neither the 3 nor the deletion survives.
    store->SetInt("second", 3);
    store->SetInt("unflushed", 3);
    store->DeleteKey("flushed");
    std::_Exit(0);  // no destructors: the process dies with the transaction open
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Expectations failing in the child would not reach this process, so its exit status is checked
  // instead.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = OpenFile();
  EXPECT_EQ(store->GetInt("flushed"), 2);
  EXPECT_EQ(store->GetInt("second"), 2);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(SqliteSettingsStoreTest, OpenInDataFolderUsesTheDataFolder) {
  const std::filesystem::path nested = folder.Path() / "deeper" / "data";
  // Nothing in this test creates the two nested folders, so the file can only appear if the engine
  // makes them.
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
    // A fresh capture per path makes the count of exactly one error apply to that path alone.
    engine::LogCapture log;
    EXPECT_EQ(SqliteSettingsStore::Open(path), nullptr) << path;
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  }
}

}  // namespace
