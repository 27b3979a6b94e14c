/*
 * Loads, creates and writes the preference store in SQLite. Reading is kept apart from writing:
 * readPrefFile() checks a file through its own read-only connection, turns rows into entries and
 * sorts failures into Damaged or Unavailable. PrefDatabase::create() builds a file under a
 * temporary name, renames it in and ends in open(), which hands out an object only after
 * prepareStatements() has set WAL mode and prepared the statements save() reuses. save() and
 * decodeValue() must agree on the row encoding. The PrefDatabase methods report errors as text,
 * where empty means success.
 */
#include "engine/prefs/internal/pref_database.h"

#include <fmt/format.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/prefs/internal/file_ops.h"

namespace sw {
namespace {

// The kind column is the PrefValue alternative; floats are stored as their bit pattern
// so every value (NaN payloads, -0.0f) comes back exactly.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };
// save() writes value.index() as the kind, so reordering the variant's alternatives would change
// the meaning of rows already on disk. These asserts stop the build if that happens.
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, PrefValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindString, PrefValue>, std::string>);

// Builds a new file that is not yet in place: nothing of it has to survive a crash until
// it is renamed in, so it is written without syncs (one fsync of the whole file follows)
// and ends in WAL mode, as the store opens it.
constexpr const char* kBuildNewFile =
    "PRAGMA synchronous = OFF;"
    "PRAGMA journal_mode = MEMORY;"
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;"
    "PRAGMA journal_mode = WAL;";
static_assert(kPrefSchemaVersion == 1, "kBuildNewFile writes the schema version");

// The low byte of an extended result code is its primary code. SQLITE_CORRUPT_VTAB, for example,
// is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT, so it counts as damage; SQLITE_IOERR_READ is
// 266, gives 10 and does not.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Has to run while the connection is still open, because the message is read from it. The status
// decides the file's fate: only Damaged lets the caller move it aside, so a lock or I/O error must
// not end up there.
PrefFileContents failed(sqlite3* db, int rc, std::string_view what) {
    PrefFileContents result;
    result.status =
        isDamage(rc) ? PrefFileContents::Status::Damaged : PrefFileContents::Status::Unavailable;
    result.problem = fmt::format("{}: {}", what, describeSqliteError(db, rc));
    result.code = rc;
    return result;
}

// For damage found by our own checks rather than reported by SQLite, so `code` stays 0.
PrefFileContents damaged(std::string problem) {
    PrefFileContents result;
    result.status = PrefFileContents::Status::Damaged;
    result.problem = std::move(problem);
    return result;
}

// The text is fetched before its length, since sqlite3_column_bytes() then counts the UTF-8 form
// just returned. Using the length keeps any NUL bytes inside the string; a NULL column gives an
// empty string.
std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// Accepts a row only if kind and storage type fit together, because the value column is ANY and
// SQLite itself would take a text under kind 0. Nullopt makes the caller treat the whole file as
// damaged.
std::optional<PrefValue> decodeValue(sqlite3_stmt* row) {
    const int kind = sqlite3_column_int(row, 1);
    // Read before any text is fetched: a conversion by sqlite3_column_text() would leave the
    // reported type undefined.
    const int type = sqlite3_column_type(row, 2);
    if (kind == kKindString && type == SQLITE_TEXT) {
        return PrefValue(columnText(row, 2));
    }
    if (type != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t number = sqlite3_column_int64(row, 2);
    // Out-of-range numbers are turned down instead of being cut to 32 bits: 2147483648 under kind
    // 0 is no valid value, although under kind 1 it is -0.0f.
    if (kind == kKindInt && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        return PrefValue(static_cast<std::int32_t>(number));
    }
    // Float bits are stored as an unsigned number, so they are never negative. 1.0f is 0x3f800000
    // and sits in the file as 1065353216.
    if (kind == kKindFloat && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
        return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    }
    return std::nullopt;
}

// Reads through a read-only connection; `name` is a path, or a URI when `uri` is set.
PrefFileContents readWith(const std::string& name, bool uri) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | (uri ? SQLITE_OPEN_URI : 0);
    const int openRc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    SqliteDb db(raw);
    // SQLite usually returns a handle even when opening fails. `db` already owns it, so it is
    // closed on this return too, after failed() has taken its message.
    if (openRc != SQLITE_OK) return failed(raw, openRc, "cannot open");
    // Closing must not fold a possibly damaged WAL into the main file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SqliteStatement check;
    int rc = check.prepare(raw, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return failed(raw, rc, "integrity check");
    // A sound file answers with the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the report.
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failed(raw, rc, "integrity check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        return damaged(fmt::format("integrity check: {}", verdict ? verdict : "no answer"));
    }

    SqliteStatement version;
    rc = version.prepare(raw, "PRAGMA user_version");
    if (rc == SQLITE_OK) rc = sqlite3_step(version.get());
    if (rc != SQLITE_ROW) return failed(raw, rc, "schema version");
    const int schema = sqlite3_column_int(version.get(), 0);
    // 0 is what SQLite reports for a database whose user_version was never set, so a file built by
    // create() cannot show it: the version is written in the same transaction as the table.
    if (schema == 0) return damaged("no preference table (schema version 0)");
    if (schema > kPrefSchemaVersion) {
        return damaged(fmt::format("schema version {} is newer than this game's {}", schema,
                                   kPrefSchemaVersion));
    }

    SqliteStatement rows;
    rc = rows.prepare(raw, "SELECT key, kind, value FROM prefs");
    if (rc != SQLITE_OK) {
        // The file opened and checked fine, so a missing table or column is a foreign schema.
        return (rc & 0xff) == SQLITE_ERROR
                   ? damaged(fmt::format("wrong schema: {}", sqlite3_errmsg(raw)))
                   : failed(raw, rc, "reading preferences");
    }
    PrefFileContents result;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // Checked before columnText(), which would turn a number into text and hide the mismatch.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT)
            return damaged("a key that is not text");
        std::string keyText = columnText(rows.get(), 0);
        std::optional<PrefValue> value = decodeValue(rows.get());
        // One bad row rejects the file. The entries gathered so far are dropped with `result`, so
        // a caller never gets half of the preferences.
        if (!value) return damaged(fmt::format("key '{}' holds no valid value", keyText));
        result.entries.push_back({std::move(keyText), std::move(*value)});
    }
    // The loop ends on anything but a row, and only SQLITE_DONE means all rows were seen. An I/O
    // error halfway must not pass for a short but complete file.
    if (rc != SQLITE_DONE) return failed(raw, rc, "reading preferences");
    result.status = PrefFileContents::Status::Loaded;
    return result;
}

// Builds the URI for a file that is read without locks or a WAL. "/saves/a#1" becomes
// "file:/saves/a%231?immutable=1".
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so left alone
        // they would make SQLite open a different path.
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

PrefFileContents readPrefFile(const std::string& path) {
    PrefFileContents contents = readWith(path, false);
    // A WAL file in a folder we cannot write to has no -shm to coordinate through. With no
    // -wal beside it (it was closed cleanly) the main file holds everything and is read as is.
    const bool noSharedMemory =
        contents.code == SQLITE_READONLY_DIRECTORY || (contents.code & 0xff) == SQLITE_CANTOPEN;
    // When a -wal exists, committed rows may be found only there, and an immutable open would
    // ignore them and return old values. The first failure is returned instead.
    if (contents.status == PrefFileContents::Status::Unavailable && noSharedMemory &&
        !somethingAt(path + "-wal")) {
        return readWith(immutableUri(path), true);
    }
    return contents;
}

// Without SQLITE_OPEN_CREATE a missing file is an error here, so an empty database cannot appear
// at `path` by accident.
std::unique_ptr<PrefDatabase> PrefDatabase::open(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        error = describeSqliteError(raw, rc);
        return nullptr;
    }
    // When a file may not be written, SQLite can fall back to opening it read-only and still
    // return SQLITE_OK. Without this test the trouble would show only later.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    // A statement that meets another connection's lock keeps trying for up to two seconds before
    // it fails with SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 2000);

    std::unique_ptr<PrefDatabase> database(new PrefDatabase(std::move(db)));
    // On failure the half-prepared object is destroyed on return, which finalizes its statements
    // and closes the connection.
    error = database->prepareStatements();
    if (!error.empty()) return nullptr;
    return database;
}

std::unique_ptr<PrefDatabase> PrefDatabase::create(const std::string& path, bool replaceEmpty,
                                                   std::string& error) {
    const std::string building = path + ".creating";
    const auto removeBuilding = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            unlink((building + suffix).c_str());
    };
    // Clears the remains of an earlier attempt, companions included: an old -wal or -journal could
    // otherwise be applied to the new file.
    removeBuilding();
    {
        // The inner scope closes the connection before the file is synced and renamed. Until then
        // part of the content may still sit in the -wal, which the rename would leave behind.
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(building.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                 nullptr);
        const SqliteDb db(raw);
        if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kBuildNewFile, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = describeSqliteError(raw, rc);
            removeBuilding();
            return nullptr;
        }
        // Closing, the only connection folds the WAL into the file and removes the -wal.
    }
    // The sync must come before the rename; otherwise a power cut could leave the final name
    // pointing at content that never reached the disk.
    const bool placed =
        syncFile(building) && (replaceEmpty ? std::rename(building.c_str(), path.c_str()) == 0
                                            : renameNoReplace(building, path));
    if (!placed) {
        // The text is made before removeBuilding(), whose unlink() calls may overwrite errno.
        error = fmt::format("cannot put the new file in place: {}", errnoText(errno));
        removeBuilding();
        return nullptr;
    }
    // The rename itself is an entry in the folder and lasts through a power cut only once the
    // folder is synced. If that fails, the finished file stays at `path`, though no database is
    // returned.
    if (!syncFolderOf(path)) {
        error = fmt::format("cannot sync the folder of the new file: {}", errnoText(errno));
        return nullptr;
    }
    // Reopened instead of keeping the building connection, which ran with synchronous = OFF.
    return open(path, error);
}

std::string PrefDatabase::prepareStatements() {
    sqlite3* db = db_.get();
    SqliteStatement mode;
    int rc = mode.prepare(db, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return describeSqliteError(db, rc);
    const auto* modeName = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (!modeName || std::string_view(modeName) != "wal") {
        return fmt::format("cannot switch to WAL (journal mode stays '{}')",
                           modeName ? modeName : "?");
    }
    // Checkpoints run from the writer thread on its own schedule, never inside a commit.
    for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA wal_autocheckpoint = 0"}) {
        // In WAL mode, synchronous = FULL syncs the log at each commit, so a save that returned
        // success is on disk. Both settings belong to the connection and are not stored in the
        // file.
        rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return describeSqliteError(db, rc);
    }
    for (auto [statement, sql] :
         {std::pair{&begin_, "BEGIN IMMEDIATE"}, std::pair{&commit_, "COMMIT"},
          std::pair{&rollback_, "ROLLBACK"},
          std::pair{
              &upsert_,
              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
              " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"}}) {
        rc = statement->prepare(db, sql);
        if (rc != SQLITE_OK) return describeSqliteError(db, rc);
    }
    return {};
}

// Brings the connection back to a state where the next save() can begin. The error text is taken
// first, since the reset and the rollback replace SQLite's last message.
std::string PrefDatabase::failAndRollBack(int rc, sqlite3_stmt* failed) {
    std::string error = describeSqliteError(db_.get(), rc);
    if (failed) sqlite3_reset(failed);
    // Autocommit is on when no transaction is open: either BEGIN itself failed, or SQLite already
    // rolled back on its own, as it may after a full disk. A ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    return error;
}

std::string PrefDatabase::save(const PrefChanges& changes) {
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database shows up here and not after
    // some rows were written.
    int rc = sqlite3_step(begin_.get());
    if (rc != SQLITE_DONE) return failAndRollBack(rc, begin_.get());
    sqlite3_reset(begin_.get());

    sqlite3_stmt* upsert = upsert_.get();
    for (const auto& [key, value] : changes) {
        // SQLITE_STATIC makes SQLite use the bytes in place. They belong to `changes`, which
        // outlives the step, and the next round binds all three parameters anew.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // Needs the 64-bit bind: the bits of -0.0f are 2147483648, which a 32-bit int would
            // store as a negative number that decodeValue() rejects.
            sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(upsert);
        if (rc != SQLITE_DONE) return failAndRollBack(rc, upsert);
        sqlite3_reset(upsert);
    }

    // A failed COMMIT can leave the transaction open, so it goes through the rollback as well.
    rc = sqlite3_step(commit_.get());
    if (rc != SQLITE_DONE) return failAndRollBack(rc, commit_.get());
    sqlite3_reset(commit_.get());
    return {};
}

std::string PrefDatabase::checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return rc == SQLITE_OK ? std::string() : describeSqliteError(db_.get(), rc);
}

}  // namespace sw
