/*
 * Runs loadReplay against real files, links, a FIFO, a socket and devices, to check what it reads
 * and how it words a refusal. Each test works in a directory of its own, made before it and
 * removed after it, and most compare the whole error, which starts with the path as it was passed
 * in. The grammar of the scripts is left aside, apart from one bad key that shows path and line
 * together.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/replay/replay.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class ReplayLoad : public testing::Test {
  protected:
    // The directory is named after the running test, so tests run side by side do not share files.
    // It is removed first as well, since a run that was cut short leaves its files behind.
    void SetUp() override {
        dir_ = fs::path(STRIKEWING_BINARY_DIR) / "test_tmp" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

TEST_F(ReplayLoad, ReadsAScriptFile) {
    std::string path = write("menu.replay", "0 touch 0 down 5 6\n2 touch 0 up\n");
    ReplayParseResult r = loadReplay(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(path, r.script.fileName);
    ASSERT_EQ(2u, r.script.events.size());
    EXPECT_EQ(2u, r.script.events[1].frame);
}

TEST_F(ReplayLoad, ErrorsNameThePath) {
    std::string path = write("menu.replay", "0 key escape\n1 key enter\n");
    EXPECT_EQ(
        path + ":2: unknown key 'enter' (expected escape, up, down, left, right, w, s or space)",
        loadReplay(path).error);
}

TEST_F(ReplayLoad, MissingFile) {
    std::string path = (dir_ / "nowhere.replay").string();
    ReplayParseResult r = loadReplay(path);
    // rfind from position 0 asks whether the error starts with this text; the reason in the
    // brackets is left open.
    EXPECT_EQ(0u, r.error.rfind(path + ": cannot open replay script (", 0)) << r.error;
}

TEST_F(ReplayLoad, DirectoryInsteadOfFile) {
    EXPECT_EQ(dir_.string() + ": cannot read replay script: a directory, not a regular file",
              loadReplay(dir_.string()).error);
}

// Only a regular file (or a link to one) is read. A FIFO is refused at once, with or
// without a writer, instead of holding the start; a device is never opened.
TEST_F(ReplayLoad, OnlyRegularFilesAreRead) {
    const std::string script = write("menu.replay", "0 key escape\n");
    const std::string fifo = (dir_ / "input.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (dir_ / "input.socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The strict comparison leaves room for a closing zero, which
    // copy does not write but address{} has already put there. A build directory with too long a
    // path stops the test here.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the file system; nothing needs to listen on
    // it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(script, dir_ / "to-script");
    fs::create_symlink(fifo, dir_ / "to-fifo");

    struct Case {
        std::string path;
        std::string kind;  // empty: the script loads
    };
    // A link is judged by what it leads to, but the error names the link's own path.
    const Case cases[] = {
        {script, ""},
        {(dir_ / "to-script").string(), ""},
        {fifo, "a FIFO"},
        {(dir_ / "to-fifo").string(), "a FIFO"},
        {socketPath, "a socket"},
        {"/dev/null", "a character device"},
        {"/dev/zero", "a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ReplayParseResult r = loadReplay(c.path);
        if (c.kind.empty()) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.script.events.size(), 1u);
        } else {
            EXPECT_EQ(r.error,
                      c.path + ": cannot read replay script: " + c.kind + ", not a regular file");
        }
    }
    // A writer waiting on the FIFO changes nothing.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    // Opened for reading and writing, a FIFO does not wait for a partner on Linux. The 8 bytes are
    // a valid script, so a loader that read them would succeed, and the expected refusal shows
    // that it does not.
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "0 key w\n", 8), 8);
    EXPECT_EQ(loadReplay(fifo).error,
              fifo + ": cannot read replay script: a FIFO, not a regular file");
    ::close(writer);
    ::close(listener);
}

TEST_F(ReplayLoad, FileOverTheSizeLimit) {
    // One byte over the limit, in blank lines that are valid by themselves, so size is the one
    // reason to refuse it. The error has no line number because it concerns the whole file.
    std::string path = write("huge.replay", std::string(kReplayMaxBytes + 1, '\n'));
    EXPECT_EQ(path + ": replay script is larger than 16 MiB", loadReplay(path).error);
}

}  // namespace
}  // namespace sw
