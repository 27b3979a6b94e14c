/*
 * Runs the game executable as a child process and judges it by its exit code, its output and the
 * PNG it saves. Each test builds an argument list, passes it through the fixture's run, then loads
 * the saved file back to check its size and pixels. Two helpers reduce pictures to one number, so
 * tests compare against thresholds rather than exact images. SDL's driver is chosen through this
 * process's environment, so it has to be set before run starts the child. Where no graphics
 * context can be had, the window tests skip instead of failing.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/image/image.h"
#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The game itself, in a window on SDL's offscreen driver.
struct Screenshot : ::testing::Test {
    // Holds the screenshots and the preferences of one test, and is removed with all its contents
    // afterwards.
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process share the name, which works because TearDown empties it between
        // them.
        dir = fs::temp_directory_path() / ("strikewing-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    test::ProcessResult run(std::vector<std::string> args) const {
        // Every run gets a preferences file inside dir, so a player's own settings neither affect
        // the pictures nor get changed. The list is taken by value, so the caller's copy stays as
        // it was.
        args.insert(args.begin(), {"--prefs", (dir / "prefs.db").string()});
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

TEST_F(Screenshot, TheGameSavesAPngOfItsWindowOnBothContexts) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // One pass per kind of context, each with its own file name, so the second can't pass on the
    // picture left by the first.
    for (const bool gles : {false, true}) {
        const fs::path file = dir / (gles ? "es.png" : "gl.png");
        std::vector<std::string> args{"--width",      "640",         "--height",
                                      "360",          "--frames",    "5",
                                      "--screenshot", file.string(), "--frame-stats"};
        if (gles) args.push_back("--gles");
        const test::ProcessResult r = run(args);
        // Exit code 2 also stands for usage errors, so the message must name the context before
        // the test may skip. Any other failure falls through to the assertion below. The skip
        // returns from the whole test, leaving out the passes still to come.
        if (r.exitCode == 2 && r.err.find("context") != std::string::npos) GTEST_SKIP() << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string error;
        const std::optional<Image> image = loadImageFile(file, ImageLimits{}, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 640);
        EXPECT_EQ(image->height, 360);
        // The statistics must count the same 5 frames that were asked for.
        EXPECT_NE(r.out.find("frames 5: frame time median"), std::string::npos) << r.out;
    }
}

// Mean difference of two images of one size, per channel, 0 to 255.
double meanDifference(const Image& a, const Image& b) {
    // Walks a's bytes and indexes b with them, so both need the same size and at least one pixel,
    // or the division has nothing to divide by. Alpha counts as a channel: pixels (10, 20, 30,
    // 255) and (14, 20, 26, 255) differ by 4 + 0 + 4 + 0, which over 4 bytes gives 2.
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

TEST_F(Screenshot, AtAnyWindowShapeALowerRenderScaleKeepsThePicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Shape {
        int width, height;
    };
    // One wide, one upright and one extra wide window: width over height is about 1.78, 0.75 and
    // 2.33.
    for (const Shape shape : {Shape{640, 360}, Shape{480, 640}, Shape{840, 360}}) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        std::optional<Image> images[2];
        for (const int i : {0, 1}) {
            const fs::path file = dir / (size + (i ? "-scaled.png" : ".png"));
            std::vector<std::string> args{"--scene",      "Level1",
                                          "--width",      std::to_string(shape.width),
                                          "--height",     std::to_string(shape.height),
                                          "--frames",     "5",
                                          "--screenshot", file.string()};
            // Only the second run is scaled, by the lowest factor the option accepts; the first
            // keeps the default and serves as the reference.
            if (i) args.insert(args.end(), {"--render-scale", "0.6"});
            const test::ProcessResult r = run(args);
            if (r.exitCode == 2 && r.err.find("context") != std::string::npos)
                GTEST_SKIP() << r.err;
            ASSERT_EQ(r.exitCode, 0) << size << ": " << r.err;
            std::string error;
            images[i] = loadImageFile(file, ImageLimits{}, error);
            ASSERT_TRUE(images[i]) << error;
            // The saved picture has the window's size in both runs. The byte by byte comparison
            // below depends on that.
            EXPECT_EQ(images[i]->width, shape.width) << size;
            EXPECT_EQ(images[i]->height, shape.height) << size;
        }
        // The same scene, the world a little softer: close, but not the same pixels.
        const double difference = meanDifference(*images[0], *images[1]);
        // A difference of exactly zero would mean the option changed nothing. The upper bound,
        // about 3 percent of the 0 to 255 range, catches a picture that is shifted, cropped or
        // stretched.
        EXPECT_GT(difference, 0.0) << size;
        EXPECT_LT(difference, 8.0) << size;
    }
}

// Mean distance of a picture's channels from their average, 0 to 255: a plain clear is 0.
double spread(const Image& image) {
    // Gathers sums per channel first; they become averages only when divided by the pixel count in
    // the second loop. Each channel is held against its own average, so a flat orange gives 0
    // although its red and blue differ. Two pixels with red 0 and 200 and all else equal give (100
    // + 100) / 8 = 25.
    double mean[4] = {};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) mean[i % 4] += image.rgba[i];
    const double pixels = static_cast<double>(image.rgba.size() / 4);
    double sum = 0;
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        sum += std::abs(static_cast<double>(image.rgba[i]) - mean[i % 4] / pixels);
    return sum / static_cast<double>(image.rgba.size());
}

// The window stays off the screen until its first frame is drawn and shows with it: the
// whole scene (the second frame only moves it on) at the size the shown window has. A
// fullscreen start changes that size as the window shows, so its first frame is drawn again.
TEST_F(Screenshot, TheWindowShowsWithItsWholeFirstFrameAtTheShownSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Case {
        const char* scene;
        bool fullscreen;
    };
    for (const Case c : {Case{"Main Menu", false}, Case{"Level1", false}, Case{"Level1", true}}) {
        const std::string name = std::string(c.scene) + (c.fullscreen ? ", fullscreen" : "");
        std::optional<Image> pictures[2];
        std::vector<std::string> showing;
        for (const int i : {0, 1}) {
            // The first run stops after one frame and the second after two, so the pair shows what
            // the second frame adds. File names repeat from case to case, which is harmless as
            // each picture is loaded before the next run.
            const fs::path file = dir / ("frame" + std::to_string(i + 1) + ".png");
            std::vector<std::string> args{
                "--scene",  c.scene,        "--width",    "640",
                "--height", "360",          "--frames",   std::to_string(i + 1),
                "--log",    "--screenshot", file.string()};
            if (c.fullscreen) args.push_back("--fullscreen");
            const test::ProcessResult r = run(args);
            if (r.exitCode == 2 && r.err.find("context") != std::string::npos)
                GTEST_SKIP() << r.err;
            ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
            std::string error;
            pictures[i] = loadImageFile(file, ImageLimits{}, error);
            ASSERT_TRUE(pictures[i]) << name << ": " << error;
            // Only the one-frame run is searched. Each match is cut from "Window: " onwards, so
            // whatever the log puts before it doesn't matter.
            if (i == 0)
                for (const std::string& line : test::lines(r.out))
                    if (const std::size_t at = line.find("Window: "); at != std::string::npos)
                        showing.push_back(line.substr(at));
        }
        const Image& first = *pictures[0];
        // Comparing the whole list demands exactly one such line: none, or a second showing,
        // fails. The shown size is taken from the picture, so log and screenshot must agree.
        EXPECT_EQ(showing, std::vector<std::string>{fmt::format(
                               "Window: first frame drawn hidden at 640x360, shown at {}x{}",
                               first.width, first.height)})
            << name;
        if (c.fullscreen) {
            EXPECT_GT(first.width, 640) << name << ": the display's size";
        }
        EXPECT_EQ(first.width, pictures[1]->width) << name;
        EXPECT_EQ(first.height, pictures[1]->height) << name;
        EXPECT_GT(spread(first), 5.0) << name << ": the scene, not a plain clear";
        EXPECT_LT(meanDifference(first, *pictures[1]), 3.0) << name;
    }
}

TEST_F(Screenshot, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    // With no driver named and neither display variable set, SDL is left without a desktop to open
    // a window on. The variables stay unset for the rest of the process, so tests that need the
    // offscreen driver set it themselves.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const test::ProcessResult r = run({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 2);
    const std::vector<std::string> lines = test::lines(r.err);
    // Stops the test here if the count is off, since the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
}

TEST_F(Screenshot, WindowFlagsWithHeadlessAreAUsageError) {
    // Each flag is valid alone; it is the pair that is refused. The exit code is the same as for a
    // missing display, so the message has to tell them apart.
    const test::ProcessResult r = run({"--headless", "--screenshot", (dir / "x.png").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("need the window"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sw
