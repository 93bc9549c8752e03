/*
 * Keeps settings as rows of one SQLite table, read and written through statements prepared once at
 * opening. The first write after a flush begins a transaction, later writes join it, and Flush or
 * the destructor commits it. Reads use the same connection, so they see writes that are not
 * committed yet. Whether a transaction is open is asked of SQLite itself, and that answer decides
 * what there is to flush and whether a failed write also cost the earlier ones. Each statement is
 * reset after its step, since SQLite refuses new bindings on one still running.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class and a
// getter can tell a stored int from a stored string.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";

}  // namespace

// The v2 form tolerates statements not yet finalized: SQLite then puts off the real close until
// the last of them is gone, so the order in which members are destroyed does not matter.
void SqliteSettingsStore::Closer::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* connection, std::string storeName)
    : db_(connection), name_(std::move(storeName)) {}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& path,
                                                               OpenFailure* failure) {
  return OpenWithName(path.string(), path.string(), failure);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenInDataFolder(OpenFailure* failure) {
  const std::filesystem::path file = DataFolder::Path() / FILE_NAME;
  OpenFailure why = OpenFailure::None;
  auto store = Open(file, &why);
  // Only a file SQLite cannot read as a database is moved away; a locked one stays where it is, as
  // another program may be using it. The failed Open has already destroyed its store.
  if (why == OpenFailure::NotASettingsDatabase) {
    // Kept for whoever wants to look at it; every later start would fail on it again.
    std::error_code error;
    // The journal files move along with the database, because a -wal file left behind would sit
    // beside the new database under the name SQLite looks for.
    for (const char* journal : {"", "-wal", "-shm"}) {
      std::filesystem::path from = file, to = file;
      from += journal;
      to += std::string(REJECTED_SUFFIX) + journal;
      // A journal that does not exist is skipped and leaves `error` clear; a failed rename ends
      // the loop.
      if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
      if (error) break;
    }
    if (error) {
      // No new store is started here: the caller gets null and NotASettingsDatabase.
      Log::Error("Settings store {} cannot be kept aside: {}", file.string(), error.message());
    } else {
      Log::Warning("The unreadable settings store is kept as {}{}; a new one is started.",
                   file.string(), REJECTED_SUFFIX);
      // Overwrites `why`, so a caller whose new store opened sees None and not the first failure.
      store = Open(file, &why);
    }
  }
  if (failure != nullptr) *failure = why;
  return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenInMemory() {
  // Each such connection has its own private database, which disappears when the store is
  // destroyed.
  return OpenWithName(":memory:", "in memory", nullptr);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenWithName(const std::string& file,
                                                                       std::string storeName,
                                                                       OpenFailure* failure) {
  if (failure != nullptr) *failure = OpenFailure::None;
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The constructor owns the connection from here on, also when opening failed.
  std::unique_ptr<SqliteSettingsStore> store(
      new SqliteSettingsStore(connection, std::move(storeName)));
  // Reads the error while the store still holds the connection; returning null from the caller
  // then destroys the store and closes it.
  const auto fail = [&](std::string_view what) {
    const OpenFailure why = store->FailToOpen(what);
    if (failure != nullptr) *failure = why;
    return nullptr;
  };
  if (opened != SQLITE_OK) return fail("cannot open it");
  // Another program may hold the file for a moment at start-up; after that, nothing waits.
  sqlite3_busy_timeout(connection, LOCK_RETRY_MILLISECONDS);
  // SQLite reads the file lazily, so a file that is not a database usually passes the open above
  // and is first noticed here.
  if (sqlite3_exec(connection, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot set it up");
  if (!store->Prepare()) return fail("cannot prepare its statements");
  sqlite3_busy_timeout(connection, 0);
  return store;
}

SqliteSettingsStore::OpenFailure SqliteSettingsStore::FailToOpen(std::string_view what) const {
  Fail(what);
  // SQLite leaves the connection null only when it could not allocate one, so there is no error
  // code to ask for.
  if (db_ == nullptr) return OpenFailure::Other;
  switch (sqlite3_errcode(db_.get())) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenFailure::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenFailure::NotASettingsDatabase;
    default:
      return OpenFailure::Other;
  }
}

// One statement at a time, so that the log names the cause of the first one that fails.
bool SqliteSettingsStore::Prepare() {
  // The table must exist by now, since SQLite checks table and column names when it prepares a
  // statement.
  sqlite3* connection = db_.get();
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&select_, "SELECT value FROM settings WHERE key = ?1"},
      // A separate existence query, so that asking for a key never reads a large value.
      {&exists_, "SELECT 1 FROM settings WHERE key = ?1"},
      {&rowOfText_, "SELECT rowid FROM settings WHERE key = ?1 AND typeof(value) = 'text'"},
      {&upsert_,
       "INSERT INTO settings (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&remove_, "DELETE FROM settings WHERE key = ?1"},
      {&removeAll_, "DELETE FROM settings"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
  };
  for (const auto& [statement, sql] : statements) {
    *statement = SqliteStatement(connection, sql);
    if (!statement->IsValid()) return false;
  }
  return true;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  // Closing a connection rolls back its open transaction, so pending writes have to be committed
  // first. The null check covers a store whose opening failed.
  if (db_ != nullptr && HasPendingWrites()) Flush();
}

void SqliteSettingsStore::Fail(std::string_view what) const {
  Log::Error("Settings store {}: {}: {}", name_, what,
             db_ != nullptr ? sqlite3_errmsg(db_.get()) : "out of memory");
}

bool SqliteSettingsStore::HasPendingWrites() const {
  // Autocommit is off exactly while a transaction is open. SQLite turns it on again when it rolls
  // back by itself, which a flag kept here would miss.
  return sqlite3_get_autocommit(db_.get()) == 0;
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
  std::string value(defaultValue);
  select_.BindText(1, key);
  const int result = select_.Step();
  // The text has to be taken before Reset, which ends the life of SQLite's column buffer. A
  // missing key gives SQLITE_DONE and keeps the default without an error.
  if (result == SQLITE_ROW && select_.ColumnType(0) == SQLITE_TEXT) value = select_.ColumnText(0);
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    Fail("reading '" + std::string(key) + "' failed");
  select_.Reset();
  return value;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  int value = defaultValue;
  select_.BindText(1, key);
  const int result = select_.Step();
  if (result == SQLITE_ROW && select_.ColumnType(0) == SQLITE_INTEGER) {
    const std::int64_t stored = select_.ColumnInt(0);
    // SQLite integers have 64 bits: a stored 3000000000 gives the default instead of a wrapped
    // number.
    if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
      value = static_cast<int>(stored);
    }
  }
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    Fail("reading '" + std::string(key) + "' failed");
  select_.Reset();
  return value;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  float value = defaultValue;
  select_.BindText(1, key);
  const int result = select_.Step();
  // A stored integer is not converted: after SetInt with 3, GetFloat returns its default.
  if (result == SQLITE_ROW && select_.ColumnType(0) == SQLITE_FLOAT) {
    value = static_cast<float>(select_.ColumnDouble(0));
  }
  // SQLite turns a NaN into NULL; only SetFloat writes NULL, so NULL reads back as NaN.
  if (result == SQLITE_ROW && select_.ColumnType(0) == SQLITE_NULL) {
    value = std::numeric_limits<float>::quiet_NaN();
  }
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    Fail("reading '" + std::string(key) + "' failed");
  select_.Reset();
  return value;
}

// The value's size comes from its record header through the blob interface, so a huge value
// is measured without being read.
std::size_t SqliteSettingsStore::StringSize(std::string_view key) const {
  rowOfText_.BindText(1, key);
  const int result = rowOfText_.Step();
  // The blob interface addresses a value by row id, not by key. The query matches text only, so a
  // number or a NULL finds no row and counts as size 0.
  const std::int64_t row = result == SQLITE_ROW ? rowOfText_.ColumnInt(0) : 0;
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    Fail("reading '" + std::string(key) + "' failed");
  rowOfText_.Reset();
  if (result != SQLITE_ROW) return 0;
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db_.get(), "main", "settings", "value", row, 0, &blob) != SQLITE_OK) {
    Fail("reading '" + std::string(key) + "' failed");
    // Closing a null blob does nothing, so this holds whether or not the failed open left a
    // handle.
    sqlite3_blob_close(blob);
    return 0;
  }
  const int size = sqlite3_blob_bytes(blob);
  sqlite3_blob_close(blob);
  return static_cast<std::size_t>(size);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  exists_.BindText(1, key);
  const int result = exists_.Step();
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    Fail("reading '" + std::string(key) + "' failed");
  exists_.Reset();
  // A NaN stored as NULL still has a row, so its key exists; a failed read counts as absent.
  return result == SQLITE_ROW;
}

// Must succeed before any write statement runs; on false the setter drops its value. SetInt,
// SetString and Flush in a row make one BEGIN, two upserts and one COMMIT.
bool SqliteSettingsStore::BeginWrite(std::string_view key) {
  if (HasPendingWrites()) return true;
  // IMMEDIATE takes the write lock now, so a competing writer is met here, before anything has
  // changed. With the busy timeout at 0 this fails at once.
  const int result = begin_.Step();
  begin_.Reset();
  if (result == SQLITE_DONE) return true;
  Fail("writing '" + std::string(key) + "' failed, cannot start a transaction");
  return false;
}

void SqliteSettingsStore::FinishWrite(int result, std::string_view key) {
  if (result == SQLITE_DONE) return;
  // BeginWrite left a transaction open, so autocommit being on again means that SQLite rolled all
  // of it back. Otherwise only this statement was undone and earlier writes still wait for a
  // flush.
  const bool rolledBack = !HasPendingWrites();
  Fail("writing '" + std::string(key) + "' failed");
  if (rolledBack) {
    Log::Error("Settings store {}: the writes since the last flush were lost", name_);
  }
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!BeginWrite(key)) return;
  upsert_.BindText(1, key);
  upsert_.BindText(2, value);
  // The result is kept because Reset comes before it is judged; that way the statement is ready
  // for the next write even after a failure.
  const int result = upsert_.Step();
  upsert_.Reset();
  FinishWrite(result, key);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  if (!BeginWrite(key)) return;
  upsert_.BindText(1, key);
  upsert_.BindInt(2, value);
  const int result = upsert_.Step();
  upsert_.Reset();
  FinishWrite(result, key);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  if (!BeginWrite(key)) return;
  upsert_.BindText(1, key);
  // NULL stands for NaN here; GetInt and GetString find neither of their types in it and return
  // their defaults.
  if (std::isnan(value)) {
    upsert_.BindNull(2);
  } else {
    upsert_.BindDouble(2, value);
  }
  const int result = upsert_.Step();
  upsert_.Reset();
  FinishWrite(result, key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  if (!BeginWrite(key)) return;
  remove_.BindText(1, key);
  // Deleting a missing key also ends in SQLITE_DONE, so it is no error.
  const int result = remove_.Step();
  remove_.Reset();
  FinishWrite(result, key);
}

void SqliteSettingsStore::DeleteAll() {
  // The text only fills the key's place in log messages. Like other writes, the deletion stays
  // pending until a flush.
  if (!BeginWrite("every key")) return;
  const int result = removeAll_.Step();
  removeAll_.Reset();
  FinishWrite(result, "every key");
}

bool SqliteSettingsStore::Flush() {
  if (!HasPendingWrites()) return true;
  const int result = commit_.Step();
  commit_.Reset();
  if (result == SQLITE_DONE) return true;
  // A busy database keeps the transaction open for the next flush; other errors roll it back.
  Fail(HasPendingWrites() ? "flush failed, will retry at the next flush"
                          : "flush failed, the writes since the last flush were lost");
  return false;
}

}  // namespace engine
