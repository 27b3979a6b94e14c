#include "engine/prefs/pref_target.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/prefs/internal/file_ops.h"

namespace sw {
namespace {

constexpr char kSqliteHeader[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
static_assert(sizeof kSqliteHeader == 16);

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

PrefTarget unreadable(const std::string& path, int err) {
    return {PrefTarget::Kind::Unreadable, path, errnoText(err)};
}

// A file of 0 bytes whose pages sit in a journal beside it is a database in the middle
// of its life, not a store waiting to be made.
bool journalBeside(const std::string& path) {
    return somethingAt(path + "-wal") || somethingAt(path + "-journal");
}

PrefTarget lookAtFile(const std::string& path, const std::string& through) {
    // O_NONBLOCK: should the file have been swapped for a FIFO since stat, this still
    // returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return unreadable(path, errno);
    struct stat info {};
    std::array<char, sizeof kSqliteHeader> header{};
    const int statRc = fstat(fd, &info);
    const ssize_t got =
        statRc == 0 && S_ISREG(info.st_mode) ? pread(fd, header.data(), header.size(), 0) : 0;
    const int err = errno;
    close(fd);
    if (statRc != 0 || got < 0) return unreadable(path, err);
    if (!S_ISREG(info.st_mode))
        return {PrefTarget::Kind::NotAFile, path, through + kindOf(info.st_mode)};
    if (info.st_size == 0) {
        return {journalBeside(path) ? PrefTarget::Kind::Database : PrefTarget::Kind::Empty, path,
                "an empty file"};
    }
    if (got == static_cast<ssize_t>(header.size()) &&
        std::memcmp(header.data(), kSqliteHeader, header.size()) == 0) {
        return {PrefTarget::Kind::Database, path, "an SQLite database"};
    }
    return {PrefTarget::Kind::OtherFile, path, through + "a file that is not an SQLite database"};
}

}  // namespace

PrefTarget lookAtPrefPath(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {PrefTarget::Kind::Missing, path, "nothing"};
        return unreadable(path, errno);
    }
    if (!S_ISLNK(info.st_mode)) {
        if (!S_ISREG(info.st_mode)) return {PrefTarget::Kind::NotAFile, path, kindOf(info.st_mode)};
        return lookAtFile(path, "");
    }
    // A symlink stands for its target: that is the file to read, lock and move.
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        if (errno == ENOENT) return {PrefTarget::Kind::NotAFile, path, "a symlink to nothing"};
        return unreadable(path, errno);
    }
    const std::string target = resolved.get();
    if (stat(target.c_str(), &info) != 0) return unreadable(target, errno);
    const std::string through = fmt::format("a symlink to {}, ", target);
    if (!S_ISREG(info.st_mode)) {
        return {PrefTarget::Kind::NotAFile, target, through + kindOf(info.st_mode)};
    }
    return lookAtFile(target, through);
}

}  // namespace sw
