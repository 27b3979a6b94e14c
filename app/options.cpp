/*
 * Turns the argument list into an Options value, or into one of three texts that end the run:
 * version, help or error. CLI11 stores flags and plain strings straight into the result, while
 * frames, seed and screen arrive as text and go through the strict parsers here once the whole
 * line has parsed. The first mistake found is the one reported, and options filled before it stay
 * in the returned value. The ad host may also come from the environment and meets the same check
 * either way.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <regex>

#include "engine/core/quote.h"
#include "engine/core/time.h"

namespace sw::app {

namespace {

// A whole number in plain decimal (leading zeros are zeros, not octal; no sign, no 0x),
// within [low, high]; false for anything else.
bool parseDecimal(const std::string& text, std::uint64_t low, std::uint64_t high,
                  std::uint64_t& out) {
    // 2^64 - 1 has 20 digits, so longer text is refused at once, even if the extra ones are
    // leading zeros.
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, because unsigned arithmetic would wrap silently. After
        // 1844674407370955161 a digit 5 passes, since (2^64 - 1 - 5) / 10 is that same number; a
        // digit 6 gives a limit one lower and is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;  // past 2^64 - 1
        value = value * 10 + digit;
    }
    if (value < low || value > high) return false;
    // Written only on success, so a refused text leaves the caller's value alone.
    out = value;
    return true;
}

bool parseScreen(const std::string& text, glm::vec2& out) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    // The whole text must match, and five digits a side at most keep std::stoi within int.
    if (!std::regex_match(text, m, pattern)) return false;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    // Both sides must lie in 16 to 16384: 16x16 passes, 15x720 does not.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: nothing
// that could carry a path, a query or a second URL into the ad request.
bool validHost(const std::string& text) {
    static const std::regex pattern(R"(([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:\d{1,5})?)");
    return std::regex_match(text, pattern);
}

constexpr const char* kAdHostVariable = "STRIKEWING_AD_HOST";

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App cli{"Strikewing: arcade flight combat"};
    cli.name("strikewing");
    cli.set_version_flag("--version", std::string(STRIKEWING_VERSION),
                         "Print the version and exit");
    // Kept as text so that the parsers above decide what counts as a number and the error can
    // quote what was typed.
    std::string frames, seed, screen;
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the boot scene");
    auto* framesOpt = cli.add_option(
        "--frames", frames,
        "Run this many frames, then exit (1 to " + std::to_string(kMaxRunFrames) + ")");
    auto* replayOpt =
        cli.add_option("--replay", o.replayPath, "Feed this input script frame by frame");
    cli.add_option("--prefs", o.prefsPath, "Preference database (default under $XDG_DATA_HOME)");
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the run's random generator (0 to 2^64-1)");
    auto* screenOpt =
        cli.add_option("--screen", screen, "Headless screen size, WxH (default 1280x720)");
    cli.add_flag("--log", o.log, "Print the debug log and scene loads");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print every preference key at exit");
    cli.add_flag("--log-prefs", o.logPrefs,
                 "Print each frame's changed preferences as the frame hands them to the writer");
    auto* contentOpt =
        cli.add_option("--content", o.contentDir, "Content folder (default: the game's own)");
    cli.add_flag("--check-content", o.checkContent,
                 "Load every scene and template, report every error, exit");
    cli.add_flag("--dump-scene", o.dumpScene, "Print the live scene as a scene file at exit");
    // Giving --demo together with --replay is a parse error.
    cli.add_flag("--demo", o.demo,
                 "A built-in pilot plays the road from the boot scene to the results and back")
        ->excludes(replayOpt);
    cli.add_flag("--pilot", o.pilot,
                 "A built-in pilot flies every level the run enters (a replay drives the rest)");
    cli.add_flag("--host-coins", o.hostGrantsCoins,
                 "The desktop host grants 500 coins for every coin offer");
    // Without allow_extra_args(false) an option filling a vector would also take the bare words
    // after it; here each --host-fail takes one name.
    cli.add_option("--host-fail", o.hostFailingCalls,
                   "The desktop host fails this named call (repeatable)")
        ->type_name("NAME")
        ->allow_extra_args(false);
    std::string openUrl;
    auto* openUrlOpt = cli.add_option("--open-url", openUrl,
                                      "Open this link with the URL handler as the game would, "
                                      "then exit (0 opened, 2 refused, 1 no handler)")
                           ->type_name("URL");
    auto* adHostOpt = cli.add_option(
        "--ad-host", o.adHost,
        "The in-house banner's ad server, HOST or HOST:PORT (default: $STRIKEWING_AD_HOST; "
        "neither: no banner)");

    // CLI11 consumes a vector of arguments from its back, so it wants them last first: `--seed 7`
    // is handed over as `7`, `--seed`.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Version and help requests are thrown as types derived from CLI::ParseError, so their
        // handlers must stand before the general one, or both would come back as usage errors.
        cli.parse(reversed);
    } catch (const CLI::CallForVersion&) {
        parsed.versionText = std::string("strikewing ") + STRIKEWING_VERSION;
        return parsed;
    } catch (const CLI::CallForHelp&) {
        parsed.helpText = cli.help();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.error = e.what();
        return parsed;
    }
    // A flag given an empty value is a mistake, not a wish for the default.
    for (const CLI::Option* opt :
         {screenOpt, replayOpt, contentOpt, seedOpt, framesOpt, openUrlOpt, adHostOpt})
        if (opt->count() > 0 && opt->as<std::string>().empty()) {
            parsed.error = opt->get_name() + ": the value is empty";
            return parsed;
        }
    // Set only when the option was given: its presence is what makes main send a link and exit
    // instead of starting the game.
    if (openUrlOpt->count() > 0) o.openUrl = openUrl;
    std::uint64_t value = 0;
    if (framesOpt->count() > 0) {
        if (!parseDecimal(frames, 1, kMaxRunFrames, value)) {
            parsed.error = "--frames: expected a whole number from 1 to " +
                           std::to_string(kMaxRunFrames) + ", got " + quote(frames);
            return parsed;
        }
        o.frames = value;
    }
    if (seedOpt->count() > 0) {
        if (!parseDecimal(seed, 0, UINT64_MAX, value)) {
            parsed.error = "--seed: expected a whole number from 0 to 18446744073709551615, got " +
                           quote(seed);
            return parsed;
        }
        o.seed = value;
    }
    if (screenOpt->count() > 0 && !parseScreen(screen, o.screen)) {
        parsed.error = "--screen: expected WxH, for example 1280x720, got " + quote(screen);
        return parsed;
    }
    // Names the source in the error, so a bad value from the environment is not blamed on the
    // command line.
    std::string adHostFrom = "--ad-host";
    if (adHostOpt->count() == 0)
        if (const char* env = std::getenv(kAdHostVariable); env && *env) {
            o.adHost = env;
            adHostFrom = kAdHostVariable;
        }
    // An empty host skips the check, since having no ad server is a valid setting.
    if (!o.adHost.empty() && !validHost(o.adHost))
        parsed.error = adHostFrom + ": expected HOST or HOST:PORT, got " + quote(o.adHost);
    return parsed;
}

// An empty variable counts as unset. With HOME=/home/me and no XDG_DATA_HOME the result is
// /home/me/.local/share/strikewing/prefs.db; with neither it is relative to the working directory.
// Only the text is built here, no folder is made.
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
