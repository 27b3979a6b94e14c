// The window on a real X server (Xvfb, started by the test): its input method starts
// without reading the user's compose table, and the environment is left as it was.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/gl_window.h"
#include "support/child_process.h"
#include "support/hidden_window.h"

// SDL's X11 video keeps what its D-Bus connection allocated to the end of the process; the
// leak checker of sanitized builds leaves that library's blocks alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace sw {
namespace {

namespace fs = std::filesystem;

class X11Window : public testing::Test {
  protected:
    void SetUp() override {
        const char* xvfb = "/usr/bin/Xvfb";  // tools/deps.sh installs it
        if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb here";
        // Xvfb picks a free display and writes its number on the descriptor named.
        server_ = std::make_unique<test::ChildProcess>(
            xvfb, std::vector<std::string>{"-displayfd", "1", "-screen", "0", "320x240x24",
                                           "-nolisten", "tcp"});
        const std::optional<std::string> display =
            server_->nextLine(test::ChildProcess::Clock::now() + std::chrono::seconds(20));
        if (!display) GTEST_SKIP() << "Xvfb did not start";
        setenv("DISPLAY", (":" + *display).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");

        dir_ = fs::temp_directory_path() / ("sw-x11-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        compose_ = dir_ / "Compose";
        std::ofstream(compose_) << "<Multi_key> <a> <e> : \"\\346\" ae\n";
    }
    void TearDown() override {
        window_.reset();
        if (server_) server_->stop();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::unique_ptr<app::GlWindow> open() {
        std::string error;
        auto w = test::openHiddenWindow(32, 32, error);
        EXPECT_TRUE(w) << error;
        return w;
    }

    std::unique_ptr<test::ChildProcess> server_;
    fs::path dir_, compose_;
    std::unique_ptr<app::GlWindow> window_;
};

TEST_F(X11Window, OpensWithoutReadingTheComposeTableAndPutsTheEnvironmentBack) {
    setenv("XCOMPOSEFILE", compose_.c_str(), 1);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, compose_.c_str(), IN_OPEN), 0);

    window_ = open();

    alignas(inotify_event) char events[4096];
    const ssize_t got = read(watch, events, sizeof events);
    const int readError = errno;
    close(watch);
    EXPECT_EQ(got, -1) << "the compose table was opened";
    EXPECT_EQ(readError, EAGAIN);
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), compose_.string());
    unsetenv("XCOMPOSEFILE");
}

TEST_F(X11Window, LeavesAnUnsetComposeTableUnset) {
    unsetenv("XCOMPOSEFILE");
    window_ = open();
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
}

}  // namespace
}  // namespace sw
