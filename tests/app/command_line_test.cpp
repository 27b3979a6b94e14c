/*
 * Runs the game's executable as a child process and checks its exit status, stdout and stderr for
 * given flags, environment variables and replay scripts. Each test has its own temporary directory
 * for the preferences file and the scripts it writes. Environment settings are made in the test
 * process for the child to inherit, so they must be in place before the run and are unset
 * afterwards, or they would leak into later tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/host/url_opener.h"
#include "engine/prefs/prefs.h"
#include "support/process.h"
#include "support/recording_url_handler.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory and the helpers that put files in it and start the game.
struct CommandLine : testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("strikewing-cli-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by an interrupted run is cleared
        // first; an old prefs.db in it would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string prefs() const { return (dir / "prefs.db").string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before a child process opens it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    test::ProcessResult run(std::vector<std::string> args) const {
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

// One faulty command line and the text its error line must contain.
struct UsageCase {
    std::vector<std::string> args;
    std::string errorPart;
};

TEST_F(CommandLine, UsageErrorsAreOneLineOnStderrWithStatusTwo) {
    const std::string badReplay =
        write("bad.replay", "# taps\n0 touch 0 down 10 10\n3 touch 0 wiggle\n");
    const std::string farReplay = write("far.replay", "0 key w\n1000000000000 key escape\n");
    // A FIFO no one writes to would hold the start for ever, were it opened to wait.
    const std::string fifo = (dir / "input.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each row has a single mistake, so the message can only be about that one. The frame count
    // 100000001 is a well-formed decimal number and still refused, which shows that the flag has
    // an upper limit.
    const std::vector<UsageCase> cases = {
        {{"--headless", "--frames", "abc"}, "--frames"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--screen", "12x"}, "--screen: expected WxH"},
        {{"--headless", "--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {{"--headless", "--replay", badReplay}, "bad.replay:3:"},
        {{"--headless", "--replay", (dir / "missing.replay").string()}, "missing.replay"},
        {{"--headless", "--replay", farReplay}, "far.replay:2: frame '1000000000000' is too large"},
        {{"--headless", "--replay", fifo}, "input.fifo: cannot read replay script: a FIFO"},
        {{"--headless", "--frames", "100000001"}, "--frames: expected a whole number"},
        // Numbers are plain decimal: no hex, no exponent, no sign, nothing past 2^64 - 1.
        {{"--headless", "--frames", "0x10"}, "--frames: expected a whole number"},
        {{"--headless", "--frames", "1e3"}, "--frames: expected a whole number"},
        {{"--headless", "--seed", "-1"}, "--seed: expected a whole number"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        // An empty value is a mistake, not the default.
        {{"--headless", "--screen", ""}, "--screen: the value is empty"},
        {{"--headless", "--replay", ""}, "--replay: the value is empty"},
        {{"--headless", "--content", ""}, "--content: the value is empty"},
        {{"--open-url", ""}, "--open-url: the value is empty"},
        {{"--headless", "--ad-host", ""}, "--ad-host: the value is empty"},
        {{"--headless", "--ad-host", "ads.example/x?s="}, "--ad-host: expected HOST or HOST:PORT"},
        {{"--headless", "--ad-host", "a b"}, "--ad-host: expected HOST or HOST:PORT"},
        {{"--headless", "--lang", "fr"}, "--lang: expected zh or en, got 'fr'"},
        {{"--headless", "--lang", "EN"}, "--lang: expected zh or en, got 'EN'"},
        {{"--headless", "--lang", "en "}, "--lang: expected zh or en, got 'en '"},
        {{"--headless", "--lang", ""}, "--lang: the value is empty"},
    };
    for (const UsageCase& c : cases) {
        std::vector<std::string> args = c.args;
        // Added after the faulty arguments, so the child uses the test's own preferences file and
        // c.args.back() below is still the value or flag under test.
        args.insert(args.end(), {"--prefs", prefs()});
        const test::ProcessResult r = run(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 2);
        const auto errLines = test::lines(r.err);
        // Stops the test here when the count is wrong, because the next checks index the first
        // line.
        ASSERT_EQ(errLines.size(), 1u) << r.err;
        EXPECT_NE(errLines[0].find(c.errorPart), std::string::npos) << errLines[0];
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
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
    // The fourth row sets both sources and expects the flag's host. The last one has a bad value
    // in the environment alone, so the error must name the variable and not the flag.
    const std::vector<Case> cases = {
        {"", "", 0, ""},
        {"127.0.0.1:9", "", 0, "127.0.0.1:9"},
        {"", "[::1]:9", 0, "[::1]:9"},
        {"127.0.0.1:9", "localhost:9", 0, "127.0.0.1:9"},
        {"", "no/such host", 2, ""},
    };
    for (const Case& c : cases) {
        // An empty env means the variable is unset, which also drops a value inherited from the
        // shell that started the tests.
        if (c.env.empty())
            unsetenv("STRIKEWING_AD_HOST");
        else
            setenv("STRIKEWING_AD_HOST", c.env.c_str(), 1);
        std::vector<std::string> args = {"--headless", "--scene", "Main Menu", "--frames",
                                         "2",          "--log",   "--prefs",   prefs()};
        // An empty flag is left out altogether, since passing an empty --ad-host is a usage error
        // of its own.
        if (!c.flag.empty()) args.insert(args.end(), {"--ad-host", c.flag});
        const test::ProcessResult r = run(args);
        // Unset before the checks, as a failed ASSERT returns from the test at once and would
        // leave the variable set.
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
        // Holds in both directions: a load line must appear when a host is expected and must be
        // missing when none is.
        ASSERT_EQ(load != std::string::npos, !c.loadsFrom.empty()) << r.out;
        if (load != std::string::npos) {
            EXPECT_EQ(r.out.substr(load + 12, c.loadsFrom.size() + 15),
                      c.loadsFrom + "/md.request.php");
        }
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
    // Only the prefix is checked, so a new version number does not break the test.
    EXPECT_EQ(v.out.rfind("strikewing ", 0), 0u) << v.out;
}

TEST_F(CommandLine, DumpPrefsPrintsEveryKeySortedWithItsTypeAfterARunInAnotherProcess) {
    {
        // The store lives only in this block, so this process has let go of the file before the
        // child opens it.
        Log log;
        auto store = PrefStore::open(prefs(), log);
        store->setInt("TotalEarning", 750);
        store->setFloat("throttle", 45.5f);
        store->setString("GameOver", "LevelComplete");
        store->setString("name", "你要摧毁的敌人");
        // Both calls come after the last value is set and before the child starts, which can see
        // only what has reached the file.
        store->endFrame();
        store->drain();
    }
    const test::ProcessResult r =
        run({"--headless", "--frames", "3", "--prefs", prefs(), "--dump-prefs"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The order is by character code, with capitals before small letters: GameOver, TotalEarning,
    // name, throttle. Comparing the whole list also shows that the three frames add no keys of
    // their own.
    EXPECT_EQ(test::lines(r.out),
              (std::vector<std::string>{"GameOver string LevelComplete", "TotalEarning int 750",
                                        "name string 你要摧毁的敌人", "throttle float 45.5"}));
}

TEST_F(CommandLine, LogPrintsSceneLoadsWithTheirFrame) {
    const test::ProcessResult r = run({"--headless", "--frames", "2", "--prefs", prefs(), "--log"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = test::lines(r.out);
    ASSERT_FALSE(out.empty());
    // Boot must be the very first line, at frame 0; anything logged ahead of it would fail this.
    EXPECT_EQ(out[0], "scene 0 Boot");
}

// The store opens while the engine is made, before the first frame and the first scene.
TEST_F(CommandLine, LogShowsTheDamagedPrefsFileMovedAsideBeforeTheFirstScene) {
    // The explicit length of 16 keeps the zero byte that ends SQLite's file header; built without
    // it, the string would stop after 15 characters. The file then looks like a database by its
    // header but has no valid pages.
    write("prefs.db", std::string("SQLite format 3\0", 16) + "only words where the pages were");
    const test::ProcessResult r = run({"--headless", "--frames", "2", "--prefs", prefs(), "--log"});
    // A damaged preferences file does not stop the game: the run still ends with status 0.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = test::lines(r.out);
    ASSERT_GE(out.size(), 2u) << r.out;
    EXPECT_EQ(out[0].rfind("log 0 prefs: " + prefs() + " is unreadable (", 0), 0u) << out[0];
    EXPECT_NE(out[0].find("moved it aside to " + prefs() + "."), std::string::npos) << out[0];
    EXPECT_EQ(out[1], "scene 0 Boot");
}

TEST_F(CommandLine, AReplayThatNamesAnObjectNoCameraShowsFailsNamingTheLine) {
    // The first two lines form a complete touch, so only the third can fail. The object name
    // contains a space, so the name has to be read beyond the first word.
    const std::string replay =
        write("press.replay", "0 touch 0 down 5 5\n2 touch 0 up\n4 mouse down @Nothing Here\n");
    const test::ProcessResult r = run({"--headless", "--replay", replay, "--prefs", prefs()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("press.replay:3:"), std::string::npos) << r.err;
}

// --open-url sends one link through the game's own opener: 0 when the handler started
// with the link as its one argument, 2 when the link was refused (it never reaches the
// handler), 1 when the handler cannot be started; a line on stderr says which.
TEST_F(CommandLine, OpenUrlSaysByItsStatusWhetherTheHandlerStarted) {
    struct Case {
        std::string url;
        bool handlerExists;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"https://x.example/a?b=c", true, 0, "strikewing: URL opened with"},
        {"market://details?id=x", true, 0, "strikewing: URL opened with"},
        {"file:///etc/passwd", true, 2, "strikewing: URL refused"},
        {"javascript:alert(1)", true, 2, "strikewing: URL refused"},
        {"https://x.example/a\nb", true, 2, "strikewing: URL refused"},
        {"https://x.example/", false, 1, "could not be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new recorder for each case, so that calls from an earlier link are not counted.
        test::RecordingUrlHandler handler;
        if (c.handlerExists)
            handler.install();
        else
            setenv(UrlOpener::kHandlerVariable, (dir / "no-such-handler").c_str(), 1);
        const test::ProcessResult r = run({"--open-url", c.url});
        EXPECT_EQ(r.exitCode, c.status);
        const auto errLines = test::lines(r.err);
        ASSERT_EQ(errLines.size(), 1u) << r.err;
        EXPECT_NE(errLines[0].find(c.says), std::string::npos) << errLines[0];
        if (c.status == 0) {
            // The handler is a process of its own and may record its call after the game has
            // exited, so the test waits for it.
            ASSERT_TRUE(handler.waitForCalls(1));
            // Exactly one call with one argument: the link must arrive whole, with its query
            // neither split nor changed.
            EXPECT_EQ(handler.calls(), (std::vector<std::vector<std::string>>{{c.url}}));
        }
    }
    unsetenv(UrlOpener::kHandlerVariable);
}

// The desktop host opens our privacy and support pages for the main menu's two page
// buttons, or the pages the environment names; a page it will not open is logged.
TEST_F(CommandLine, TheMenusPageButtonsOpenTheirPagesInTheBrowser) {
    struct Case {
        const char* privacy;  // STRIKEWING_PRIVACY_URL, or null: unset
        const char* support;
        std::vector<std::string> opened;  // in any order
        std::string logShows;
    };
    // The frame in the expected log line is that of the button's release: 11 for privacy, 21 for
    // support. In the last row the file link is refused, so only support opens, and its empty
    // variable gives the default page just as an unset one does.
    const std::vector<Case> cases = {
        {nullptr,
         nullptr,
         {"https://strikewing.example/privacy", "https://strikewing.example/support"},
         "log 11 Host: YinSi"},
        {"http://x.example/p",
         "https://x.example/s",
         {"http://x.example/p", "https://x.example/s"},
         "log 21 Host: KeFu"},
        {"file:///etc/passwd",
         "",
         {"https://strikewing.example/support"},
         "URL refused (the scheme 'file' is not http, https or market): 'file:///etc/passwd'"},
    };
    // Each button is pressed and released on separate frames, and the run of 30 frames goes on
    // past the last release at 21.
    const std::string replay =
        write("pages.replay",
              "10 mouse down @Privacy button\n11 mouse up @Privacy button\n"
              "20 mouse down @Support button\n21 mouse up @Support button\n");
    for (const Case& c : cases) {
        test::RecordingUrlHandler handler;
        handler.install();
        for (const auto& [variable, value] : {std::pair{"STRIKEWING_PRIVACY_URL", c.privacy},
                                              {"STRIKEWING_SUPPORT_URL", c.support}}) {
            // Null unsets the variable, while an empty string is really set, so the two cases stay
            // distinct.
            if (value)
                setenv(variable, value, 1);
            else
                unsetenv(variable);
        }
        const test::ProcessResult r = run({"--headless", "--scene", "Main Menu", "--replay", replay,
                                           "--frames", "30", "--log", "--prefs", prefs()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.logShows), std::string::npos) << r.out;
        ASSERT_TRUE(handler.waitForCalls(c.opened.size()));
        std::vector<std::vector<std::string>> expected, calls = handler.calls();
        for (const std::string& url : c.opened) expected.push_back({url});
        // The two handler processes may record in either order. Only the calls are sorted, so each
        // row must list its pages in sorted order; http: comes before https: because a colon sorts
        // before an s.
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(calls, expected);
    }
    unsetenv("STRIKEWING_PRIVACY_URL");
    unsetenv("STRIKEWING_SUPPORT_URL");
}

}  // namespace
}  // namespace sw
