#pragma once
// The preference file on disk: one table of (key, kind, value) rows in a WAL-mode SQLite
// database whose user_version names the schema. Opening reads the file through a
// read-only connection, so a file found damaged is never written to; saving goes through
// the writer thread's own connection, one transaction per save.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/internal/sqlite_handle.h"
#include "engine/prefs/prefs.h"

namespace sw {

inline constexpr int kPrefSchemaVersion = 1;

// Keys waiting to be written, latest value per key.
using PrefChanges = std::map<std::string, PrefValue, std::less<>>;

struct PrefFileContents {
    enum class Status {
        Loaded,
        Damaged,      // corrupt, not our schema, or written by a newer schema
        Unavailable,  // could not be read now (locked, permissions, I/O); says nothing about the
                      // bytes
    };
    Status status = Status::Unavailable;
    std::string problem;
    int code = 0;  // SQLite's result code when SQLite reported the problem
    std::vector<PrefEntry> entries;
};

// Checks (quick_check, schema version, every row) and loads an existing file.
PrefFileContents readPrefFile(const std::string& path);

class PrefDatabase {
  public:
    // Opens the existing store at `path` for writing. Returns null with `error` set when
    // the file cannot be written.
    static std::unique_ptr<PrefDatabase> open(const std::string& path, std::string& error);
    // Makes a new store whole: builds it (schema, WAL mode) under "<path>.creating" in the
    // same folder, syncs it, renames it into place and syncs the folder, so a kill at any
    // moment leaves either no store at `path` or a complete one. The rename replaces an
    // empty file at `path` when `replaceEmpty` is set, and nothing otherwise. Only the
    // holder of the store's lock may call this: a leftover "<path>.creating" is taken for
    // the remains of a creation that was killed.
    static std::unique_ptr<PrefDatabase> create(const std::string& path, bool replaceEmpty,
                                                std::string& error);
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    // Writes all changes in one transaction: all of them land or none. Returns the error
    // text, empty on success.
    std::string save(const PrefChanges& changes);
    // Copies committed WAL pages into the main file without waiting for anyone.
    std::string checkpoint();

  private:
    explicit PrefDatabase(SqliteDb db) : db_(std::move(db)) {}
    std::string prepareStatements();
    std::string failAndRollBack(int rc, sqlite3_stmt* failed);

    SqliteDb db_;  // first, so the statements below are finalized before it closes
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement upsert_;
};

}  // namespace sw
