#pragma once
// Owners for SQLite's C handles: every connection and statement is released exactly once,
// on every path out of the code that opened it.

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace sw {

class SqliteDb {
  public:
    SqliteDb() = default;
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    ~SqliteDb();
    SqliteDb(SqliteDb&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

  private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept : stmt_(other.stmt_) {
        other.stmt_ = nullptr;
    }
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int prepare(sqlite3* db, std::string_view sql);
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// "what went wrong" for a log line: SQLite's message, its extended code and, when the
// failure came from the operating system, the errno text (e.g. "File too large").
std::string describeSqliteError(sqlite3* db, int rc);

}  // namespace sw
