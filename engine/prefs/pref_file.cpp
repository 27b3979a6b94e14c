/*
 * Opens the preference store and decides what becomes of the file at its path. openPrefFile()
 * looks at the path, takes the lock, looks again and then creates, loads or replaces the file
 * according to its kind. The helpers record the outcome in one OpenedPrefFile: state, entries,
 * notices and, when the state is Saving, the database to write through. Without the lock the file
 * is at most read.
 */
#include "engine/prefs/pref_file.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/prefs/internal/file_ops.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/pref_target.h"

namespace sw {
namespace {

using State = PrefStoreStatus::State;

constexpr const char* kMemoryOnly = "keeping preferences in memory only";

void say(OpenedPrefFile& opened, std::string notice) {
    opened.notices.push_back(std::move(notice));
}

// A file of other bytes is the game's own damaged save only at the game's own path; at a
// path the player named it may be anything of theirs.
bool mustRefuse(const PrefTarget& target, bool gamesOwnPath) {
    return target.kind == PrefTarget::Kind::NotAFile ||
           (target.kind == PrefTarget::Kind::OtherFile && !gamesOwnPath);
}

// Starts from a fresh result, so nothing gathered earlier, the lock included, is handed to the
// caller.
OpenedPrefFile refused(const std::string& path, const PrefTarget& target) {
    OpenedPrefFile opened;
    opened.state = State::Refused;
    say(opened, fmt::format("prefs: {} is {}, not a preference database; left it untouched", path,
                            target.what));
    return opened;
}

void cannotWrite(OpenedPrefFile& opened, std::string notice) {
    opened.state = State::CannotWrite;
    say(opened, std::move(notice));
}

void cannotLook(OpenedPrefFile& opened, const std::string& path, const PrefTarget& target) {
    cannotWrite(opened,
                fmt::format("prefs: cannot look at {} ({}); {}", path, target.what, kMemoryOnly));
}

// Ends in Saving with a database or in CannotWrite with a notice. `replaceEmpty` may be true only
// when the path was seen to hold an empty file.
void createFresh(OpenedPrefFile& opened, const std::string& path, bool replaceEmpty) {
    std::string error;
    opened.database = PrefDatabase::create(path, replaceEmpty, error);
    if (opened.database) {
        opened.state = State::Saving;
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current folder is tested. This only adds a
    // likely cause to the message; the creation has already failed.
    if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
        error += fmt::format("; the folder is not writable: {}", errnoText(errno));
    cannotWrite(opened, fmt::format("prefs: cannot create {} ({}); {}", path, error, kMemoryOnly));
}

void replaceDamaged(OpenedPrefFile& opened, const std::string& path, const std::string& problem) {
    const MoveAsideResult moved = moveAside(path);
    // Stays empty when nothing was moved, and is also set after a partial move, since the main
    // file then has its new name.
    opened.keptAs = moved.movedTo;
    switch (moved.status) {
        case MoveAsideResult::Status::Moved:
            say(opened,
                fmt::format("prefs: {} is unreadable ({}); moved it aside to {} and starting fresh",
                            path, problem, moved.movedTo));
            // The path was just vacated, so a file that turns up there now is not ours to replace.
            createFresh(opened, path, false);
            return;
        case MoveAsideResult::Status::MovedPartly:
            // A stale -wal left at the path would be replayed into a fresh file.
            cannotWrite(opened,
                        fmt::format("prefs: {} is unreadable ({}); moved it aside to {} but {}; {}",
                                    path, problem, moved.movedTo, moved.problem, kMemoryOnly));
            return;
        case MoveAsideResult::Status::NotMoved:
            break;
    }
    cannotWrite(opened, fmt::format("prefs: {} is unreadable ({}) and was left untouched: {}; {}",
                                    path, problem, moved.problem, kMemoryOnly));
}

// Only Damaged leads to replacing the file. Unavailable says nothing about its content, so a
// passing lock or I/O error must not cost the player a good save.
void loadOrReplace(OpenedPrefFile& opened, const std::string& path) {
    PrefFileContents contents = readPrefFile(path);
    switch (contents.status) {
        case PrefFileContents::Status::Damaged:
            replaceDamaged(opened, path, contents.problem);
            return;
        case PrefFileContents::Status::Unavailable:
            cannotWrite(opened, fmt::format("prefs: cannot read {} ({}); left it untouched; {}",
                                            path, contents.problem, kMemoryOnly));
            return;
        case PrefFileContents::Status::Loaded:
            break;
    }
    // Set before the file is opened for writing, so a store that can be read but not written still
    // gives its values, with state CannotWrite.
    opened.entries = std::move(contents.entries);
    std::string error;
    opened.database = PrefDatabase::open(path, error);
    if (opened.database) {
        opened.state = State::Saving;
        return;
    }
    cannotWrite(opened, fmt::format("prefs: loaded {} but cannot write to it ({}); {}", path, error,
                                    kMemoryOnly));
}

// Without the lock, what the file holds now is read, and nothing is moved or made.
// Returns what kept it from being read, if anything did.
std::string readWithoutLock(OpenedPrefFile& opened, const PrefTarget& target) {
    if (target.kind == PrefTarget::Kind::OtherFile) return "not an SQLite database";
    // A missing or empty file has nothing to read, which is not a problem worth a notice.
    if (target.kind != PrefTarget::Kind::Database) return {};
    PrefFileContents contents = readPrefFile(target.path);
    // Even a damaged file is only reported here: moving it could pull it away from the copy that
    // holds the lock.
    if (contents.status != PrefFileContents::Status::Loaded) return contents.problem;
    opened.entries = std::move(contents.entries);
    return {};
}

void openWithoutLock(OpenedPrefFile& opened, const PrefTarget& target, const PrefStoreDef& def) {
    const std::string problem = readWithoutLock(opened, target);
    const std::string unread =
        problem.empty() ? std::string() : fmt::format(" (and could not read it: {})", problem);
    // Busy means another copy holds the store and gets its own state; any other outcome is a
    // failure of the lock itself.
    if (opened.lock.outcome() == StoreLock::Outcome::Busy) {
        opened.state = State::InUse;
        say(opened, fmt::format("prefs: another copy of the game is using {} (waited {} ms for "
                                "it){}; {}",
                                target.path, def.lockWait.count(), unread, kMemoryOnly));
        return;
    }
    cannotWrite(opened,
                fmt::format("prefs: cannot lock {} ({}: {}){}; {}", target.path,
                            opened.lock.lockPath(), opened.lock.problem(), unread, kMemoryOnly));
}

}  // namespace

OpenedPrefFile openPrefFile(const PrefStoreDef& def) {
    PrefTarget target = lookAtPrefPath(def.path);
    // Refused before the lock is taken, so nothing is done beside a file that is not the game's.
    if (mustRefuse(target, def.gamesOwnPath)) return refused(def.path, target);
    OpenedPrefFile opened;
    if (target.kind == PrefTarget::Kind::Unreadable) {
        cannotLook(opened, def.path, target);
        return opened;
    }

    opened.lock = StoreLock::take(target.path, def.lockWait);
    if (!opened.lock.held()) {
        openWithoutLock(opened, target, def);
        return opened;
    }
    // The copy that held the lock may have made, filled or moved the file meanwhile.
    target = lookAtPrefPath(def.path);
    // The rule is applied again because the path may hold something else by now. Returning here
    // drops `opened` and the lock in it.
    if (mustRefuse(target, def.gamesOwnPath)) return refused(def.path, target);
    switch (target.kind) {
        case PrefTarget::Kind::Missing:
            createFresh(opened, target.path, false);
            break;
        case PrefTarget::Kind::Empty:
            // Renaming over a read-only file would get round its permissions.
            if (access(target.path.c_str(), W_OK) == 0) {
                // The one case where creation may replace a file, as an empty one has no content
                // to lose.
                createFresh(opened, target.path, true);
            } else {
                cannotWrite(opened, fmt::format("prefs: {} is empty and cannot be written ({}); {}",
                                                target.path, errnoText(errno), kMemoryOnly));
            }
            break;
        case PrefTarget::Kind::OtherFile:
            // Reached only at the game's own path, since mustRefuse() has already turned such a
            // file away anywhere else.
            replaceDamaged(opened, target.path, "not an SQLite database");
            break;
        case PrefTarget::Kind::Database:
            loadOrReplace(opened, target.path);
            break;
        case PrefTarget::Kind::Unreadable:
        case PrefTarget::Kind::NotAFile:
            // In practice this is a path that became unreadable during the wait for the lock;
            // NotAFile was refused above and is listed to complete the switch.
            cannotLook(opened, def.path, target);
            break;
    }
    return opened;
}

}  // namespace sw
