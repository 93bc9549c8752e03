#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace test {

// Another program's connection to a settings database that holds it locked, against readers
// too, until released or destroyed.
class ForeignSqliteLock {
 public:
  explicit ForeignSqliteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "INSERT OR REPLACE INTO settings VALUES ('other', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
  }
  ~ForeignSqliteLock() { Release(); }
  ForeignSqliteLock(const ForeignSqliteLock&) = delete;
  ForeignSqliteLock& operator=(const ForeignSqliteLock&) = delete;

  void Release() {
    if (db == nullptr) return;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }

 private:
  sqlite3* db = nullptr;
};

}  // namespace test
