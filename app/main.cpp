// strikewing: the game. `--headless` runs the simulation without a window (tests, bots),
// `--check-content` checks every scene and template of the content folder;
// see `strikewing --help`.

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/register_all.h"
#include "engine/core/registry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const sw::app::ParsedOptions parsed = sw::app::parseOptions(args);
    if (!parsed.helpText.empty()) {
        fmt::print("{}", parsed.helpText);
        return 0;
    }
    if (!parsed.error.empty()) {
        fmt::print(stderr, "strikewing: {}\n", parsed.error);
        return 2;
    }
    sw::app::registerAllComponents(sw::ComponentRegistry::global());
    if (parsed.options.checkContent) return sw::app::runContentCheck(parsed.options, stdout, stderr);
    if (parsed.options.headless) return sw::app::runHeadless(parsed.options, stdout, stderr);
    fmt::print(stderr, "strikewing: this build has no window front end yet; run it with --headless\n");
    return 2;
}
