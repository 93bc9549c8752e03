/*
 * Exercises the SQLite settings store against real files in a temporary folder. Writes gather in
 * an open transaction that Flush or the destructor commits, so the tests look at the file from
 * outside that transaction: through a second connection, a reopened store or a forked process that
 * dies midway. The rest covers opening: files that are no database, locks held by others, a table
 * of the wrong shape, and what is logged or returned in each case.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/EngineTest.h"
#include "support/ForeignSqliteLock.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::LogLevel;
using engine::SqliteSettingsStore;

class SqliteSettingsStoreTest : public EngineTest {
 protected:
  [[nodiscard]] std::filesystem::path File() const {
    return folder.Path() / SqliteSettingsStore::FILE_NAME;
  }
  // Uses EXPECT because ASSERT needs a function returning void. A failed open is recorded here but
  // the null pointer is still returned, so a caller that dereferences it would crash.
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

  // WAL mode is stored in the database file, so this second connection can read back what the
  // store set.
  sqlite3_stmt* mode = nullptr;
  sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &mode, nullptr);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  // The statement has to be finalized first: sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(mode);
  sqlite3_close(other);
}

TEST_F(SqliteSettingsStoreTest, DestroyingTheStoreFlushes) {
  // The temporary store is destroyed at the end of this statement, so the next line reads through
  // a new connection and sees the value only if the destructor committed it.
  OpenFile()->SetString("kept", "yes");
  EXPECT_EQ(OpenFile()->GetString("kept"), "yes");
}

TEST_F(SqliteSettingsStoreTest, ACrashBeforeFlushLosesExactlyTheUnflushedWrites) {
  {
    // The scope closes this store before the fork, because an SQLite connection must not be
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
    // From here on nothing is committed. After the crash, second must be back at 2, unflushed must
    // be absent and flushed must still exist with the 2 from the Flush above, its deletion undone.
    store->SetInt("second", 3);
    store->SetInt("unflushed", 3);
    store->DeleteKey("flushed");
    std::_Exit(0);  // no destructors: the process dies with the transaction open
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A clean exit code shows the child got as far as _Exit; a crash on the way would make the
  // checks below meaningless.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = OpenFile();
  EXPECT_EQ(store->GetInt("flushed"), 2);
  EXPECT_EQ(store->GetInt("second"), 2);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(SqliteSettingsStoreTest, OpenInDataFolderUsesTheDataFolder) {
  const std::filesystem::path nested = folder.Path() / "deeper" / "data";
  // Neither deeper nor data exists yet, so opening has to create both folders.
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

  // Open itself returns null for a file that is no database and logs one error naming the path.
  // Setting such a file aside is tested below through OpenInDataFolder.
  for (const auto& path : {garbage, noFolder}) {
    engine::LogCapture log;
    EXPECT_EQ(SqliteSettingsStore::Open(path), nullptr) << path;
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
  }
}

}  // namespace

TEST_F(SqliteSettingsStoreTest, AFileThatIsNoDatabaseIsKeptAsideAndAFreshStoreStarts) {
  engine::DataFolder::SetOverride(folder.Path());
  const std::string garbage = "not a database" + std::string(4096, '#');
  std::ofstream(File()) << garbage;
  {
    engine::LogCapture log;
    SqliteSettingsStore::OpenFailure failure{};
    auto store = SqliteSettingsStore::OpenInDataFolder(&failure);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(failure, SqliteSettingsStore::OpenFailure::None);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as " + File().string() + ".rejected"));
    store->SetInt("level", 5);
  }
  // += appends to the file name without a separator, where / would look for a file inside a
  // folder. The whole content is compared, so the rejected file must be kept byte for byte.
  std::ifstream kept(std::filesystem::path(File()) += ".rejected");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
  // The next start finds the fresh store with what was written to it, and nothing to set aside.
  engine::LogCapture log;
  auto again = SqliteSettingsStore::OpenInDataFolder();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetInt("level"), 5);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

// Opening waits a moment for another program's lock; a lock still held after that is reported
// as such, and the file is left as it was.
TEST_F(SqliteSettingsStoreTest, ALockedFileIsRetriedThenReportedAsLocked) {
  // Creates the file with a committed value before any lock is taken, so the last open below has
  // something to read back.
  OpenFile()->SetInt("level", 5);
  {
    test::ForeignSqliteLock lock(File());
    engine::LogCapture log;
    SqliteSettingsStore::OpenFailure failure{};
    EXPECT_EQ(SqliteSettingsStore::Open(File(), &failure), nullptr);
    EXPECT_EQ(failure, SqliteSettingsStore::OpenFailure::Locked);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
  }
  {
    auto lock = std::make_unique<test::ForeignSqliteLock>(File());
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      lock->Release();
    });
    auto store = SqliteSettingsStore::Open(File());
    // Joined before the ASSERT, which returns from the test on failure: destroying a thread that
    // is still joinable ends the process. The join also keeps lock alive while the thread uses it.
    release.join();
    ASSERT_NE(store, nullptr) << "a lock released within the retry time";
    EXPECT_EQ(store->GetInt("level"), 5);
  }
}

TEST_F(SqliteSettingsStoreTest, AStatementThatDoesNotPrepareIsReportedWithItsCause) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // A settings table is already there, but its columns are name and data, so the store's
  // statements ask for a column it lacks. The log has to carry SQLite's own reason.
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE settings (name, data)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  engine::LogCapture log;
  EXPECT_EQ(SqliteSettingsStore::Open(File()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot prepare its statements: no such column"));
}

TEST_F(SqliteSettingsStoreTest, StringSizeIsTheBytesOfAStringAndZeroForAnythingElse) {
  auto store = OpenFile();
  store->SetString("short", "abc");
  store->SetString("long", std::string(1 << 20, 'x'));
  store->SetString("empty", "");
  store->SetInt("number", 123456);
  // The integer 123456 counts as 0, not as six digits of text. An empty string and a missing key
  // also give 0, so the size alone cannot tell whether a key exists.
  for (const auto& [key, size] : std::vector<std::pair<std::string, std::size_t>>{
           {"short", 3}, {"long", 1u << 20}, {"empty", 0}, {"number", 0}, {"missing", 0}}) {
    EXPECT_EQ(store->StringSize(key), size) << key;
  }
}
