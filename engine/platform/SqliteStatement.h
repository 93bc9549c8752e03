#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared statement of a connection. Parameters are bound without copying: the bound text
// must stay alive until `Reset`, which every use ends with.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // On failure the statement is empty (`IsValid` false) and `sqlite3_errmsg` of `db` says why.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  [[nodiscard]] bool IsValid() const noexcept { return statement_ != nullptr; }

  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);

  // The sqlite3_step result code (SQLITE_ROW, SQLITE_DONE or an error).
  int Step();
  void Reset();

  [[nodiscard]] int ColumnType(int column) const;
  [[nodiscard]] std::string_view ColumnText(int column) const;
  [[nodiscard]] std::int64_t ColumnInt(int column) const;
  [[nodiscard]] double ColumnDouble(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
