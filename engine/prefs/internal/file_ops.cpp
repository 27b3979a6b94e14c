/*
 * Wraps Linux file calls as yes-or-no steps, leaving the reason for a failure in errno, which
 * errnoText turns into words.
 */
#include "engine/prefs/internal/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sw {
namespace {

bool syncOpened(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // close may overwrite errno, so the value from fsync is kept across it.
    const int err = errno;
    close(fd);
    errno = err;
    return synced;
}

}  // namespace

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // The file system cannot refuse to replace; the caller checked the name is free.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.txt" has an empty parent path, which means the current folder.
    return syncOpened(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

bool syncFile(const std::string& path) {
    // A symlink is refused, and a FIFO cannot block the open.
    return syncOpened(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
}

bool somethingAt(const std::string& path) {
    struct stat info {};
    // Any lstat failure, even a denied folder, reads as nothing there.
    return lstat(path.c_str(), &info) == 0;
}

std::string errnoText(int err) {
    return std::generic_category().message(err);
}

}  // namespace sw
