#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/replay/replay.h"

namespace sw {

namespace {

// An open file descriptor, closed when it goes.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

}  // namespace

ReplayParseResult loadReplay(const std::string& path) {
    ReplayParseResult result;
    result.script.fileName = path;
    const auto failed = [&](const std::string& why) {
        result.error = path + ": " + why;
        return result;
    };
    const auto systemFailed = [&](const char* action) {
        return failed(std::string("cannot ") + action + " replay script (" + std::strerror(errno) +
                      ")");
    };
    const auto notAFile = [&](mode_t mode) {
        return failed("cannot read replay script: " + kindOf(mode) + ", not a regular file");
    };
    // Only a regular file is read: a FIFO would hold the start until a writer came, and a
    // device may never end. The kind is checked before opening (opening some devices does
    // something), then again on what was opened, in case the path changed in between;
    // O_NONBLOCK keeps that open from waiting for a FIFO's writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return systemFailed("open");
    if (!S_ISREG(status.st_mode)) return notAFile(status.st_mode);
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) return systemFailed("open");
    if (::fstat(file.get(), &status) != 0) return systemFailed("read");
    if (!S_ISREG(status.st_mode)) return notAFile(status.st_mode);

    // Read in pieces so a file that keeps growing stops at the size limit.
    std::string text;
    char buffer[1 << 16];
    while (text.size() <= kReplayMaxBytes) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailed("read");
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return parseReplay(text, path);
}

}  // namespace sw
