#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteStatement.h"

struct sqlite3;

namespace engine {

// The settings store as one SQLite database file (WAL journal, synchronous=NORMAL).
//
// Durability: every write after a flush opens (or joins) one transaction and `Flush` commits it,
// so a flush costs one commit however many keys changed. A crash or kill of the process before
// `Flush` loses every write since the last flush and keeps everything flushed before; the file is
// never left half-written. A committed flush survives a crash of the process; after a power loss
// or operating-system crash the last flushes may be rolled back (the price of synchronous=NORMAL),
// still leaving a consistent database. Destroying the store flushes.
//
// One process per file: the open transaction holds the database's write lock until the next
// flush, and nothing waits for a lock (a busy database is reported as an error).
class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view FILE_NAME = "settings.sqlite3";
  // A file in the data folder that is not a settings database is kept under its name followed
  // by this (with its journal files), and a fresh store takes its place.
  static constexpr std::string_view REJECTED_SUFFIX = ".rejected";
  // How long opening waits for a lock another program holds on the file.
  static constexpr int LOCK_RETRY_MILLISECONDS = 1000;

  // Why an open gave no store.
  enum class OpenFailure { None, Locked, NotASettingsDatabase, Other };

  // Opens the store at `path`, creating the file if needed (not its folder). nullptr, with an
  // error in the log and the reason in `failure`, when the file cannot be opened, stays locked
  // by another program, or is not a settings database.
  [[nodiscard]] static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& path,
                                                                 OpenFailure* failure = nullptr);
  // Opens FILE_NAME in the persistent data folder, setting aside a file that is not a settings
  // database and starting a fresh one.
  [[nodiscard]] static std::unique_ptr<SqliteSettingsStore> OpenInDataFolder(
      OpenFailure* failure = nullptr);
  // A private database in memory, gone when the store is destroyed.
  [[nodiscard]] static std::unique_ptr<SqliteSettingsStore> OpenInMemory();

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view defaultValue = {}) const override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  [[nodiscard]] std::size_t StringSize(std::string_view key) const override;

  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool Flush() override;

  // True while writes wait for the next flush.
  [[nodiscard]] bool HasPendingWrites() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  SqliteSettingsStore(sqlite3* db, std::string name);
  [[nodiscard]] static std::unique_ptr<SqliteSettingsStore> OpenWithName(const std::string& file,
                                                                         std::string name,
                                                                         OpenFailure* failure);
  [[nodiscard]] OpenFailure FailToOpen(std::string_view what) const;
  [[nodiscard]] bool Prepare();
  [[nodiscard]] bool BeginWrite(std::string_view key);
  void FinishWrite(int result, std::string_view key);
  void Fail(std::string_view what) const;

  // Declared first so that it is closed after the statements are finalised.
  std::unique_ptr<sqlite3, Closer> db_;
  std::string name_;
  mutable SqliteStatement select_;
  mutable SqliteStatement exists_;
  mutable SqliteStatement rowOfText_;
  SqliteStatement upsert_;
  SqliteStatement remove_;
  SqliteStatement removeAll_;
  SqliteStatement begin_;
  SqliteStatement commit_;
};

}  // namespace engine
