// The game as a desktop install: `cmake --install` into a temporary prefix lays out the
// binary, the content, the generated assets, the launcher entry, the metadata, the icon and
// the man page; the installed game, started from another folder, reads its own share folder
// and saves under $XDG_DATA_HOME. The man page keeps up with the flags.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/process.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
    TempFolder() {
        path = fs::temp_directory_path() / ("strikewing-install-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Install, TheInstalledGameRunsFromAnyFolderAndSavesUnderXdg) {
    TempFolder tmp;
    const fs::path prefix = tmp.path / "prefix";
    const test::ProcessResult installed =
        test::runProcess(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    for (const char* file :
         {"bin/strikewing", "share/applications/org.strikewing.Strikewing.desktop",
          "share/metainfo/org.strikewing.Strikewing.metainfo.xml",
          "share/icons/hicolor/256x256/apps/org.strikewing.Strikewing.png",
          "share/man/man6/strikewing.6", "share/strikewing/content/scenes.json",
          "share/strikewing/generated/meshes/terrain.swheight",
          "share/strikewing/generated/textures/icon_pause.png",
          "share/strikewing/generated/sounds/click.wav"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    // Another folder, another home: nothing of the build or source tree is at hand by path.
    const fs::path elsewhere = tmp.path / "elsewhere";
    const fs::path data = tmp.path / "data";
    fs::create_directories(elsewhere);
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", elsewhere.string(), "XDG_DATA_HOME=" + data.string(),
                                   (prefix / "bin/strikewing").string()});
        return test::runProcess("/usr/bin/env", args);
    };
    const test::ProcessResult check = run({"--check-content"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("0 errors"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find((prefix / "share/strikewing/content").string()), std::string::npos)
        << "the installed game reads its own content: " << check.out;

    // The boot scene hands over to the main menu, which writes the first-run defaults.
    const test::ProcessResult played = run({"--headless", "--frames", "200", "--dump-prefs"});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("volume int 1"), std::string::npos) << played.out;
    EXPECT_TRUE(fs::is_regular_file(data / "strikewing/prefs.db"));
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is written to the working folder";
}

TEST(Install, TheManPageDescribesEveryFlag) {
    const test::ProcessResult help = test::runProcess(STRIKEWING_EXE, {"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string page = readFile(SOURCE_DIR "/dist/strikewing.6");
    ASSERT_FALSE(page.empty());
    const std::regex flag("--[a-z][a-z0-9-]*");
    std::set<std::string> flags;
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), flag);
         it != std::sregex_iterator(); ++it)
        flags.insert(it->str());
    ASSERT_GT(flags.size(), 10u);
    for (const std::string& f : flags) {
        // roff writes each hyphen of a flag as "\-".
        const std::string written = std::regex_replace(f, std::regex("-"), "\\-");
        EXPECT_NE(page.find(written), std::string::npos) << f << " is not in the man page";
    }
}

}  // namespace
}  // namespace sw
