#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <regex>

namespace sw::app {

namespace {

bool parseScreen(const std::string& text, glm::vec2& out) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App cli{"Strikewing: arcade flight combat"};
    cli.name("strikewing");
    std::uint64_t frames = 0;
    std::string screen;
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the boot scene");
    auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then exit")
                          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{100'000'000}));
    auto* replayOpt =
        cli.add_option("--replay", o.replayPath, "Feed this input script frame by frame");
    cli.add_option("--prefs", o.prefsPath, "Preference database (default under $XDG_DATA_HOME)");
    cli.add_option("--seed", o.seed, "Seed of the run's random generator");
    cli.add_option("--screen", screen, "Headless screen size, WxH (default 1280x720)");
    cli.add_flag("--log", o.log, "Print the debug log and scene loads");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print every preference key at exit");
    cli.add_option("--content", o.contentDir, "Content folder (default: the game's own)");
    cli.add_flag("--check-content", o.checkContent,
                 "Load every scene and template, report every error, exit");
    cli.add_flag("--dump-scene", o.dumpScene, "Print the live scene as a scene file at exit");
    cli.add_flag("--demo", o.demo,
                 "A built-in pilot plays the road from the boot scene to the results and back")
        ->excludes(replayOpt);
    cli.add_flag("--pilot", o.pilot,
                 "A built-in pilot flies every level the run enters (a replay drives the rest)");
    cli.add_flag("--host-coins", o.hostGrantsCoins,
                 "The desktop host grants 500 coins for every coin offer");
    cli.add_option("--host-fail", o.hostFailingCalls,
                   "The desktop host fails this named call (repeatable)")
        ->type_name("NAME")
        ->allow_extra_args(false);

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.helpText = cli.help();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.error = e.what();
        return parsed;
    }
    if (framesOpt->count() > 0) o.frames = frames;
    if (!screen.empty() && !parseScreen(screen, o.screen))
        parsed.error = "--screen: expected WxH, for example 1280x720, got '" + screen + "'";
    return parsed;
}

std::string defaultPrefsPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/strikewing/prefs.db";
}

}  // namespace sw::app
