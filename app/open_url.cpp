/*
 * Passes one link to the URL opener, prints the opener's log lines on the caller's stream and
 * turns the result into an exit status.
 */
#include "app/open_url.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/host/url_opener.h"

namespace sw::app {

int runOpenUrl(std::string_view url, std::FILE* err) {
    Log log;
    log.setKeepLines(false);
    log.setSink([err](const LogLine& line) { fmt::print(err, "strikewing: {}\n", line.text); });
    switch (UrlOpener::fromEnvironment(log).open(url)) {
        case UrlOpenResult::Opened:
            return 0;
        case UrlOpenResult::Refused:
            return 2;
        case UrlOpenResult::Failed:
            return 1;
    }
    // Reached only by a result outside the three cases.
    return 1;
}

}  // namespace sw::app
