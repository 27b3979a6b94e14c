#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/image/image.h"
#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The game itself, in a window on SDL's offscreen driver.
struct Screenshot : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("strikewing-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    test::ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--prefs", (dir / "prefs.db").string()});
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

TEST_F(Screenshot, TheGameSavesAPngOfItsWindowOnBothContexts) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const bool gles : {false, true}) {
        const fs::path file = dir / (gles ? "es.png" : "gl.png");
        std::vector<std::string> args{"--width",      "640",         "--height",
                                      "360",          "--frames",    "5",
                                      "--screenshot", file.string(), "--frame-stats"};
        if (gles) args.push_back("--gles");
        const test::ProcessResult r = run(args);
        if (r.exitCode == 2 && r.err.find("context") != std::string::npos) GTEST_SKIP() << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string error;
        const std::optional<Image> image = loadImageFile(file, ImageLimits{}, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 640);
        EXPECT_EQ(image->height, 360);
        EXPECT_NE(r.out.find("frames 5: frame time median"), std::string::npos) << r.out;
    }
}

TEST_F(Screenshot, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const test::ProcessResult r = run({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 2);
    const std::vector<std::string> lines = test::lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
}

TEST_F(Screenshot, WindowFlagsWithHeadlessAreAUsageError) {
    const test::ProcessResult r = run({"--headless", "--screenshot", (dir / "x.png").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("need the window"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sw
