#pragma once
// The command line of `strikewing`. Parsing never exits the process: a usage error comes
// back as one line for stderr, and the caller exits with status 2.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sw::app {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first scene of the list
    std::optional<std::uint64_t> frames;
    std::string replayPath;
    std::string prefsPath;  // empty: the default under $XDG_DATA_HOME
    std::uint64_t seed = 1;
    glm::vec2 screen{1280.0f, 720.0f};
    bool log = false;
    bool dumpPrefs = false;
    bool logPrefs = false;      // print each frame's changed preferences (prefs_log.h)
    std::string contentDir;     // empty: the content folder of the source tree
    bool checkContent = false;  // check every scene and template, then exit
    bool dumpScene = false;     // print the live scene as a scene file at exit
    // The desktop host: answer coin offers with a grant; fail these named calls.
    bool demo = false;   // the built-in pilot plays the road
    bool pilot = false;  // the built-in pilot flies every level the run enters
    bool hostGrantsCoins = false;
    std::vector<std::string> hostFailingCalls;
    std::optional<std::string> openUrl;  // send this link to the URL handler, then exit
    // The in-house banner's ad server, HOST or HOST:PORT: --ad-host, else the environment's
    // STRIKEWING_AD_HOST; empty, the game asks no ad server anything.
    std::string adHost;
};

struct ParsedOptions {
    Options options;
    std::string error;        // a usage error, one line
    std::string helpText;     // --help was asked for
    std::string versionText;  // --version was asked for
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// $XDG_DATA_HOME/strikewing/prefs.db, or ~/.local/share/strikewing/prefs.db.
std::string defaultPrefsPath();

}  // namespace sw::app
