/*
 * Renames a file and its SQLite companions to a free, time-stamped name. moveAside() tries
 * numbered names until one is free, moves the main file first and then each companion that exists,
 * and reports how far it got.
 */
#include "engine/prefs/move_aside.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "engine/prefs/internal/file_ops.h"

namespace sw {
namespace {

constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// The companions' names must be free as well, or the main file could move and its -wal then find
// its new name taken.
bool nameIsFree(const std::string& target) {
    if (somethingAt(target)) return false;
    for (std::string_view suffix : kCompanions) {
        if (somethingAt(target + std::string(suffix))) return false;
    }
    return true;
}

}  // namespace

MoveAsideResult moveAside(const std::string& path) {
    MoveAsideResult result;
    const std::string base = path + ".corrupt-" + timestamp();
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        // The first try uses the bare name, the second adds "-2", and the last would add "-1000".
        std::string target = attempt == 1 ? base : fmt::format("{}-{}", base, attempt);
        if (!nameIsFree(target)) continue;
        if (!renameNoReplace(path, target)) {
            // Something took the name between the check and the rename. The rename refuses to
            // replace it, so the next number is tried.
            if (errno == EEXIST) continue;
            result.problem = fmt::format("cannot rename it to {}: {}", target, errnoText(errno));
            return result;
        }
        result.movedTo = target;
        for (std::string_view suffix : kCompanions) {
            const std::string from = path + std::string(suffix);
            if (!somethingAt(from)) continue;
            // The suffix stays at the end of the new name, so SQLite still finds the -wal beside
            // the moved database.
            if (!renameNoReplace(from, target + std::string(suffix))) {
                result.status = MoveAsideResult::Status::MovedPartly;
                result.problem =
                    fmt::format("cannot move {} along with it: {}", from, errnoText(errno));
                return result;
            }
        }
        result.status = MoveAsideResult::Status::Moved;
        return result;
    }
    result.problem = fmt::format("no free name like {} left", base);
    return result;
}

}  // namespace sw
