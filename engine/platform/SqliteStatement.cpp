/*
 * Owns one prepared SQLite statement and wraps the calls that run it. A use goes in a fixed order:
 * bind the parameters, Step, read the columns if a row came back, then Reset so the statement can
 * run again. Moving hands the statement over and leaves the source empty.
 */
#include "engine/platform/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The length is passed along, so the SQL needs no terminating zero. The PERSISTENT flag tells
  // SQLite that the statement will be kept and reused for long.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

// Finalising null does nothing, so empty and moved-from objects need no check.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this check, a self-move would finalise the statement and then keep the dead pointer.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_STATIC: a multi-megabyte value is not copied; Reset clears the binding before the
  // caller's text can go away.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Parameter indexes start at 1, matching ?1 in the SQL, while column indexes start at 0.
void SqliteStatement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::BindNull(int index) { sqlite3_bind_null(statement_, index); }

int SqliteStatement::Step() { return sqlite3_step(statement_); }

// sqlite3_reset alone keeps the bound values, so the bindings are cleared as well.
void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

// Ask for the type before reading the value: ColumnText may convert the value in place, after
// which the type is no longer defined.
int SqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(statement_, column);
}

// The view points into SQLite's memory and ends with the next Step or Reset.
std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // Asked after the text, so that the size is that of the UTF-8 form just produced. Using it also
  // keeps text with embedded zero bytes whole.
  const int size = sqlite3_column_bytes(statement_, column);
  return text == nullptr ? std::string_view()
                         : std::string_view(text, static_cast<std::size_t>(size));
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

}  // namespace engine
