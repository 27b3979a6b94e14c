/*
 * Releases and replaces SQLite handles, prepares statements and turns result codes into log text.
 */
#include "engine/prefs/internal/sqlite_handle.h"

#include <fmt/format.h>

#include <system_error>

namespace sw {

SqliteDb::~SqliteDb() {
    // close_v2 tolerates statements that are finalized after the connection.
    if (db_) sqlite3_close_v2(db_);
}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    // Without this test a self-move would close the handle and then keep the dead pointer.
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    // Finalizing a null statement does nothing, so empty and moved-from objects need no test.
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

int SqliteStatement::prepare(sqlite3* db, std::string_view sql) {
    // The old statement goes first, so an object can be prepared again without leaking it.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

// Works without a connection too, using SQLite's general text for `rc`. With one, call it before
// other SQLite calls replace the message.
std::string describeSqliteError(sqlite3* db, int rc) {
    std::string text =
        fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
    const int primary = rc & 0xff;
    // After a failed open SQLite retries read-only, so errno then tells about the retry.
    const bool fromSystem = primary == SQLITE_IOERR || primary == SQLITE_FULL;
    if (int err = db && fromSystem ? sqlite3_system_errno(db) : 0; err != 0) {
        text += fmt::format(", errno {}: {}", err, std::generic_category().message(err));
    }
    return text;
}

}  // namespace sw
