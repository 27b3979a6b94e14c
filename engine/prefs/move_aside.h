#pragma once
// Moving a damaged preference file out of the way. The file and its -wal, -shm and
// -journal companions are renamed, never overwritten or deleted, to
// "<path>.corrupt-<date>-<time>" (with "-2", "-3", ... when that name is taken), so the
// bytes can still be looked at later and a second damaged file never replaces the first.
// Only the copy of the game that holds the store's lock moves a file, and only an SQLite
// database or a file at the game's own path (pref_file.h): anything else may not be ours.

#include <string>

namespace sw {

struct MoveAsideResult {
    enum class Status {
        Moved,
        NotMoved,     // nothing was touched (e.g. a read-only folder)
        MovedPartly,  // the main file moved but a companion did not: the path is not clean
    };
    Status status = Status::NotMoved;
    std::string movedTo;  // the main file's new name when it moved
    std::string problem;
};

MoveAsideResult moveAside(const std::string& path);

}  // namespace sw
