// The content flags of the real executable: --content, --check-content, --dump-scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The source folder comes from the build as a string literal and is joined to the path at compile
// time, so the tests find their fixtures from any working directory.
const std::string kFixtures = STRIKEWING_SOURCE_DIR "/tests/engine/content/fixtures";

// Gives each test a scratch folder of its own. The process id and the test's name are both in the
// path, so tests running side by side do not meet.
struct ContentCommandLine : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("strikewing-content-cli-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a run that was cut short may have left a folder with this
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Adds a preferences file in the scratch folder to each command, so the executable does not
    // use the player's own. Runs within one test share that file.
    test::ProcessResult run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--prefs", (dir / "prefs.db").string()});
        return test::runProcess(STRIKEWING_EXE, args);
    }
};

TEST_F(ContentCommandLine, CheckContentReportsEveryErrorAndExitsThree) {
    const std::string broken = kFixtures + "/cli_broken";
    const test::ProcessResult r = run({"--check-content", "--content", broken});
    // Status 3 means the content was read and has errors. A folder that cannot be used at all
    // gives 2, even with the same flag.
    EXPECT_EQ(r.exitCode, 3);
    // Compares the whole list, so the order counts too. The check goes on after each error: a bad
    // component, a missing file, a wrong type and broken JSON all come out of one run.
    EXPECT_EQ(
        test::lines(r.err),
        (std::vector<std::string>{
            "scenes/a.json: object 'Clock', component 'timeSinceStrat': unknown component",
            "scenes/missing.json: no such file",
            "shared/rig.json: object 'Rig', key 'layer': expected an int from 0 to 31, got string",
            "resources/bad.json:2:1: invalid JSON: syntax error while parsing object - unexpected "
            "end of "
            "input; expected '}'",
        }));
    // The summary goes to standard output and the errors to standard error, so a script can read
    // either alone.
    EXPECT_EQ(test::lines(r.out), (std::vector<std::string>{"checked 3 scenes and 2 templates in " +
                                                            broken + ": 4 errors"}));
}

TEST_F(ContentCommandLine, TheGameRunsOnTheContentFolderItIsGiven) {
    const test::ProcessResult r =
        run({"--headless", "--frames", "2", "--log", "--content", kFixtures + "/cli_good"});
    // Ends the test here with the program's own message, as the output below would mean nothing
    // after a failed start.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = test::lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "scene 0 Start");
    // The same folder, now started at a scene chosen by name. The first log line must name that
    // scene at frame 0.
    const test::ProcessResult next = run({"--headless", "--frames", "1", "--log", "--scene", "Next",
                                          "--content", kFixtures + "/cli_good"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    // Uses at(), which throws on empty output and so fails the test, where an index would be
    // undefined.
    EXPECT_EQ(test::lines(next.out).at(0), "scene 0 Next");
}

TEST_F(ContentCommandLine, ADumpedSceneLoadsInAnotherRunAndDumpsTheSame) {
    const test::ProcessResult first =
        run({"--headless", "--frames", "1", "--dump-scene", "--content", kFixtures + "/cli_good"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Guards the comparison at the end: two dumps with nothing in them would also be equal.
    ASSERT_NE(first.out.find("\"name\": \"Text\""), std::string::npos) << first.out;

    fs::create_directories(dir / "content" / "scenes");
    // A content folder made from nothing but an index and the dump. The stream is a temporary, so
    // the file is written and closed at the end of the statement, before the second run opens it.
    std::ofstream(dir / "content" / "scenes.json")
        << R"({"scenes": [{"name": "Dumped", "file": "scenes/dumped.json"}]})";
    std::ofstream(dir / "content" / "scenes" / "dumped.json") << first.out;
    const test::ProcessResult second = run(
        {"--headless", "--frames", "1", "--dump-scene", "--content", (dir / "content").string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Compares the text exactly, so anything lost, added or reordered in loading the dump fails.
    EXPECT_EQ(second.out, first.out);
}

TEST_F(ContentCommandLine, AnUnusableContentFolderIsOneLineAndStatusTwo) {
    // This leaves the scratch folder itself without a scenes.json, which the third case relies on.
    fs::create_directories(dir / "bad" / "scenes");
    std::ofstream(dir / "bad" / "scenes.json")
        << R"({"scenes": [{"name": "Boot", "file": "scenes/boot.json"}]})";
    // Valid JSON with a value out of range, so the failure comes from loading the scene and not
    // from parsing the file.
    std::ofstream(dir / "bad" / "scenes" / "boot.json")
        << R"({"objects": [{"name": "Clock", "layer": 99}]})";
    // Never created, so the path names nothing.
    const std::string missing = (dir / "nowhere").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--content", missing},
         "strikewing: --content: no folder '" + missing + "'"},
        {{"--check-content", "--content", missing},
         "strikewing: --content: no folder '" + missing + "'"},
        {{"--headless", "--content", dir.string()},
         "strikewing: " + dir.string() + "/scenes.json: no such file"},
        {{"--headless", "--content", (dir / "bad").string()},
         "strikewing: Scene 'Boot' couldn't be loaded: scenes/boot.json: object 'Clock', key "
         "'layer': 99 is not a "
         "layer (0 to 31)"},
    };
    for (const auto& [args, line] : cases) {
        // The folder is the last argument in each case, so a failure names the one it was about.
        SCOPED_TRACE(args.back());
        const test::ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        // Comparing with a list of one also proves that nothing else was printed to standard
        // error.
        EXPECT_EQ(test::lines(r.err), std::vector<std::string>{line});
    }
}

}  // namespace
}  // namespace sw
