#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The game executable, headless and in a window on SDL's offscreen video driver with its
// dummy audio driver (sound plays, to no device).
struct WindowRun : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("strikewing-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
    test::ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--prefs", (dir / "prefs.db").string()});
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

TEST_F(WindowRun, BothFrontEndsSayWhyTheFirstSceneDoesNotLoad) {
    write("content/scenes.json",
          R"({"scenes": [{"name": "Broken", "file": "scenes/broken.json"}]})");
    write("content/scenes/broken.json",
          R"({"objects": [{"name": "Wing", "components": [{"type": "NoSuchPart"}]}]})");
    const std::string content = (dir / "content").string();
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        std::vector<std::string> args{"--content", content, "--frames", "2"};
        if (headless) args.push_back("--headless");
        const test::ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(test::lines(r.err),
                  std::vector<std::string>{"strikewing: Scene 'Broken' couldn't be loaded: "
                                           "scenes/broken.json: object 'Wing', component "
                                           "'NoSuchPart': unknown component"});
    }
}

// The level's engine sound loops to the last frame, so the scene goes down with sounds
// playing on the device; a part torn down before the scene that still calls it is a
// sanitizer report and a failed exit.
TEST_F(WindowRun, ALevelWithLiveSoundRunsAndExitsCleanly) {
    const test::ProcessResult r =
        run({"--scene", "Level1", "--frames", "300", "--width", "320", "--height", "180", "--log"});
    if (r.exitCode == 2 && r.err.find("context") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = test::lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "scene 0 Level1");
    for (const std::string& line : out) EXPECT_EQ(line.find("Sound:"), std::string::npos) << line;
}

// ALSA with a configuration that has no device at all, as on a machine without a sound
// card: libasound's own complaints stay off stderr, and the game's one log line says
// that it runs silent.
TEST_F(WindowRun, WithoutASoundDeviceOnlyTheGameSaysSoInOneLine) {
    write("alsa.conf", "");
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", (dir / "alsa.conf").c_str(), 1);
    const test::ProcessResult r =
        run({"--scene", "Level1", "--frames", "10", "--width", "320", "--height", "180", "--log"});
    unsetenv("ALSA_CONFIG_PATH");
    if (r.exitCode == 2 && r.err.find("context") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err, "");
    int notices = 0;
    for (const std::string& line : test::lines(r.out))
        notices += line.find("Sound: no audio") != std::string::npos;
    EXPECT_EQ(notices, 1) << r.out;
}

}  // namespace
}  // namespace sw
