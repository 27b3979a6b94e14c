// strikewing: the game, in a window by default. `--headless` runs the simulation without a
// window (tests, bots), `--check-content` checks every scene and template of the content
// folder, `--open-url` sends one link to the URL handler; see `strikewing --help`.

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/headless.h"
#include "app/open_url.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/window/window_front_end.h"
#include "app/window/window_options.h"
#include "engine/core/registry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    sw::app::WindowOptions window;
    const sw::app::WindowArgs windowArgs = sw::app::takeWindowOptions(args, window);
    if (!windowArgs.error.empty()) {
        fmt::print(stderr, "strikewing: {}\n", windowArgs.error);
        return 2;
    }
    const sw::app::ParsedOptions parsed = sw::app::parseOptions(windowArgs.rest);
    if (!parsed.versionText.empty()) {
        fmt::print("{}\n", parsed.versionText);
        return 0;
    }
    if (!parsed.helpText.empty()) {
        fmt::print("{}\n{}", parsed.helpText, sw::app::windowOptionsHelp());
        return 0;
    }
    if (!parsed.error.empty()) {
        fmt::print(stderr, "strikewing: {}\n", parsed.error);
        return 2;
    }
    if (parsed.options.openUrl) return sw::app::runOpenUrl(*parsed.options.openUrl, stderr);
    if (parsed.options.headless && window.windowOnly()) {
        fmt::print(stderr,
                   "strikewing: --fullscreen, --gles, --screenshot, --render-scale and "
                   "--frame-stats need the window; drop --headless\n");
        return 2;
    }
    sw::app::registerAllComponents(sw::ComponentRegistry::global());
    if (parsed.options.checkContent)
        return sw::app::runContentCheck(parsed.options, stdout, stderr);
    if (parsed.options.headless) return sw::app::runHeadless(parsed.options, stdout, stderr);
    return sw::app::runWindow(parsed.options, window, stdout, stderr);
}
