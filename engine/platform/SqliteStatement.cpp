#include "engine/platform/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement);
    statement = std::exchange(other.statement, nullptr);
  }
  return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_STATIC: a multi-megabyte value is not copied; Reset clears the binding before the
  // caller's text can go away.
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(statement, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(statement, index, value);
}

void SqliteStatement::BindNull(int index) { sqlite3_bind_null(statement, index); }

int SqliteStatement::Step() { return sqlite3_step(statement); }

void SqliteStatement::Reset() {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string_view()
                         : std::string_view(text, static_cast<std::size_t>(size));
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement, column);
}

}  // namespace engine
