#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

struct CommandLine : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("strikewing-cli-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string prefs() const { return (dir / "prefs.db").string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    test::ProcessResult run(std::vector<std::string> args) const {
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

struct UsageCase {
    std::vector<std::string> args;
    std::string errorPart;
};

TEST_F(CommandLine, UsageErrorsAreOneLineOnStderrWithStatusTwo) {
    const std::string badReplay =
        write("bad.replay", "# taps\n0 touch 0 down 10 10\n3 touch 0 wiggle\n");
    const std::vector<UsageCase> cases = {
        {{"--headless", "--frames", "abc"}, "--frames"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--screen", "12x"}, "--screen: expected WxH"},
        {{"--headless", "--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {{"--headless", "--replay", badReplay}, "bad.replay:3:"},
        {{"--headless", "--replay", (dir / "missing.replay").string()}, "missing.replay"},
        // Numbers are plain decimal: no hex, no exponent, no sign, nothing past 2^64 - 1.
        {{"--headless", "--frames", "0x10"}, "--frames: expected a whole number"},
        {{"--headless", "--frames", "1e3"}, "--frames: expected a whole number"},
        {{"--headless", "--seed", "-1"}, "--seed: expected a whole number"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        // An empty value is a mistake, not the default.
        {{"--headless", "--screen", ""}, "--screen: the value is empty"},
        {{"--headless", "--replay", ""}, "--replay: the value is empty"},
        {{"--headless", "--content", ""}, "--content: the value is empty"},
        {{"--headless", "--ad-host", ""}, "--ad-host: the value is empty"},
        {{"--headless", "--ad-host", "ads.example/x?s="}, "--ad-host: expected HOST or HOST:PORT"},
        {{"--headless", "--ad-host", "a b"}, "--ad-host: expected HOST or HOST:PORT"},
    };
    for (const UsageCase& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefs", prefs()});
        const test::ProcessResult r = run(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 2);
        const auto errLines = test::lines(r.err);
        ASSERT_EQ(errLines.size(), 1u) << r.err;
        EXPECT_NE(errLines[0].find(c.errorPart), std::string::npos) << errLines[0];
        EXPECT_EQ(errLines[0].rfind("strikewing: ", 0), 0u) << errLines[0];
    }
}

// The banner's ad server: the flag, else the environment, else none (no request, so no
// " load" line); a bad value in the environment is as much a usage error as in the flag.
TEST_F(CommandLine, TheAdHostComesFromTheFlagOrElseTheEnvironment) {
    struct Case {
        std::string flag, env;
        int exitCode;
        std::string loadsFrom;  // empty: no ad request
    };
    const std::vector<Case> cases = {
        {"", "", 0, ""},
        {"127.0.0.1:9", "", 0, "127.0.0.1:9"},
        {"", "[::1]:9", 0, "[::1]:9"},
        {"127.0.0.1:9", "localhost:9", 0, "127.0.0.1:9"},
        {"", "no/such host", 2, ""},
    };
    for (const Case& c : cases) {
        if (c.env.empty())
            unsetenv("STRIKEWING_AD_HOST");
        else
            setenv("STRIKEWING_AD_HOST", c.env.c_str(), 1);
        std::vector<std::string> args = {"--headless", "--scene", "Main Menu", "--frames",
                                         "2",          "--log",   "--prefs",   prefs()};
        if (!c.flag.empty()) args.insert(args.end(), {"--ad-host", c.flag});
        const test::ProcessResult r = run(args);
        unsetenv("STRIKEWING_AD_HOST");
        SCOPED_TRACE(c.flag + " / " + c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode != 0) {
            EXPECT_NE(r.err.find("STRIKEWING_AD_HOST: expected HOST or HOST:PORT"),
                      std::string::npos)
                << r.err;
            continue;
        }
        const std::size_t load = r.out.find(" loadhttp://");
        ASSERT_EQ(load != std::string::npos, !c.loadsFrom.empty()) << r.out;
        if (load != std::string::npos)
            EXPECT_EQ(r.out.substr(load + 12, c.loadsFrom.size() + 15),
                      c.loadsFrom + "/md.request.php");
    }
}

// Leading zeros are zeros: 0200 frames are two hundred (read as octal, 128, the run would
// end before the boot screen hands over to the main menu at frame 180).
TEST_F(CommandLine, FramesWithLeadingZerosAreDecimalAndVersionPrintsTheVersion) {
    const test::ProcessResult r =
        run({"--headless", "--frames", "0200", "--log", "--prefs", prefs()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("scene 180 Main Menu"), std::string::npos) << r.out;

    const test::ProcessResult v = run({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out.rfind("strikewing ", 0), 0u) << v.out;
}

TEST_F(CommandLine, DumpPrefsPrintsEveryKeySortedWithItsTypeAfterARunInAnotherProcess) {
    {
        Log log;
        auto store = PrefStore::open(prefs(), log);
        store->setInt("TotalEarning", 750);
        store->setFloat("throttle", 45.5f);
        store->setString("GameOver", "LevelComplete");
        store->setString("name", "你要摧毁的敌人");
        store->endFrame();
        store->drain();
    }
    const test::ProcessResult r =
        run({"--headless", "--frames", "3", "--prefs", prefs(), "--dump-prefs"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::lines(r.out),
              (std::vector<std::string>{"GameOver string LevelComplete", "TotalEarning int 750",
                                        "name string 你要摧毁的敌人", "throttle float 45.5"}));
}

TEST_F(CommandLine, LogPrintsSceneLoadsWithTheirFrame) {
    const test::ProcessResult r = run({"--headless", "--frames", "2", "--prefs", prefs(), "--log"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = test::lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "scene 0 Boot");
}

// The store opens while the engine is made, before the first frame and the first scene.
TEST_F(CommandLine, LogShowsTheDamagedPrefsFileMovedAsideBeforeTheFirstScene) {
    write("prefs.db", "not a database, only words where the preferences were");
    const test::ProcessResult r = run({"--headless", "--frames", "2", "--prefs", prefs(), "--log"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = test::lines(r.out);
    ASSERT_GE(out.size(), 2u) << r.out;
    EXPECT_EQ(out[0].rfind("log 0 prefs: " + prefs() + " is unreadable (", 0), 0u) << out[0];
    EXPECT_NE(out[0].find("moved it aside to " + prefs() + "."), std::string::npos) << out[0];
    EXPECT_EQ(out[1], "scene 0 Boot");
}

TEST_F(CommandLine, AReplayThatNamesAnObjectNoCameraShowsFailsNamingTheLine) {
    const std::string replay =
        write("press.replay", "0 touch 0 down 5 5\n2 touch 0 up\n4 mouse down @Nothing Here\n");
    const test::ProcessResult r = run({"--headless", "--replay", replay, "--prefs", prefs()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("press.replay:3:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sw
