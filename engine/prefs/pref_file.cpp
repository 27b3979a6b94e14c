#include "engine/prefs/pref_file.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"

namespace sw {
namespace {

constexpr const char* kMemoryOnly = "keeping preferences in memory only";

OpenedPrefFile createFresh(const std::string& path, Log& log) {
    OpenedPrefFile opened;
    std::string error;
    opened.database = PrefDatabase::open(path, true, error);
    if (!opened.database) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
            error += fmt::format("; the folder is not writable: {}",
                                 std::generic_category().message(errno));
        }
        log.write(fmt::format("prefs: cannot create {} ({}); {}", path, error, kMemoryOnly));
    }
    return opened;
}

OpenedPrefFile replaceDamaged(const std::string& path, const std::string& problem, Log& log) {
    const MoveAsideResult moved = moveAside(path);
    switch (moved.status) {
        case MoveAsideResult::Status::Moved:
            log.write(
                fmt::format("prefs: {} is unreadable ({}); moved it aside to {} and starting fresh",
                            path, problem, moved.movedTo));
            return createFresh(path, log);
        case MoveAsideResult::Status::MovedPartly:
            // A stale -wal left at the path would be replayed into a fresh file.
            log.write(fmt::format("prefs: {} is unreadable ({}); moved it aside to {} but {}; {}",
                                  path, problem, moved.movedTo, moved.problem, kMemoryOnly));
            return {};
        case MoveAsideResult::Status::NotMoved:
            break;
    }
    log.write(fmt::format("prefs: {} is unreadable ({}) and was left untouched: {}; {}", path,
                          problem, moved.problem, kMemoryOnly));
    return {};
}

}  // namespace

OpenedPrefFile openPrefFile(const std::string& path, Log& log) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return createFresh(path, log);
        log.write(fmt::format("prefs: cannot look at {} ({}); {}", path,
                              std::generic_category().message(errno), kMemoryOnly));
        return {};
    }

    PrefFileContents contents = readPrefFile(path);
    switch (contents.status) {
        case PrefFileContents::Status::Damaged:
            return replaceDamaged(path, contents.problem, log);
        case PrefFileContents::Status::Unavailable:
            log.write(fmt::format("prefs: cannot read {} ({}); left it untouched; {}", path,
                                  contents.problem, kMemoryOnly));
            return {};
        case PrefFileContents::Status::Loaded:
            break;
    }

    OpenedPrefFile opened;
    opened.entries = std::move(contents.entries);
    std::string error;
    opened.database = PrefDatabase::open(path, false, error);
    if (!opened.database) {
        log.write(fmt::format("prefs: loaded {} but cannot write to it ({}); {}", path, error,
                              kMemoryOnly));
    }
    return opened;
}

}  // namespace sw
