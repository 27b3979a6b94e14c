#pragma once
// Opening a link with the system's URL handler (the player's browser, a phone's store):
// the more-games button, the in-house banner's click, the desktop host's privacy and
// support pages. Links come from content and from an ad server, so they are treated as
// hostile: only http, https and market links are opened, and only whole, plain ones.
//
// A link passes when its scheme (any case) is http, https or market, followed by "://" and
// something more, and when it is at most kMaxUrlLength bytes of printable ASCII: no space,
// no control byte, nothing past 0x7e (percent-encode those). A link that passes starts
// with its scheme's letters, so the handler can never read it as an option. Anything else
// is refused and logged, with its control bytes escaped.
//
// The handler is one program, started without a shell with the link as its only argument:
// stdin from /dev/null, its stdout sent to our stderr (the game's stdout is its report),
// no descriptor of ours but 0-2 inherited, default signal dispositions, its own process
// group (a Ctrl+C meant for the game leaves the browser alone). The program is a setting:
// "xdg-open" unless STRIKEWING_URL_HANDLER names another (a program name looked up on
// PATH, or a path; not a command line).
//
// The frame never waits for a handler. Failed means the handler could not be started
// (no such program, not executable), which the spawn reports at once; Opened means it is
// running. Whether it then managed to open the link is learned later: collectHandlers(),
// which the engine calls once a frame, reaps the handlers that have ended without waiting
// for any. A link opened with a fallback (the store app's market link, with the store's
// web page behind it) falls back when the handler cannot even take the link, or when the
// handler exits with failure within kFallbackWindow of its start: on a desktop without a
// store, xdg-open answers a market link that way at once, and the player gets the web
// page. A handler still running after the window (a browser kept in the foreground) is
// taken to have opened the link.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Log;

enum class UrlOpenResult { Opened, Refused, Failed };

class UrlOpener {
  public:
    static constexpr std::string_view kDefaultHandler = "xdg-open";
    static constexpr const char* kHandlerVariable = "STRIKEWING_URL_HANDLER";
    static constexpr std::size_t kMaxUrlLength = 2048;
    static constexpr std::chrono::seconds kFallbackWindow{5};

    UrlOpener(std::string handler, Log& log);
    // The handler STRIKEWING_URL_HANDLER names, when it is set and not empty; else xdg-open.
    static UrlOpener fromEnvironment(Log& log);
    // Handlers still running are left to run; init reaps them once the game has gone.
    ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    UrlOpenResult open(std::string_view url);
    // Opens `url`; when it cannot be opened (refused, the handler cannot start, or the
    // handler fails within kFallbackWindow), opens `fallback` instead. The result is the
    // first link's, or the fallback's when that was opened at once.
    UrlOpenResult open(std::string_view url, std::string_view fallback);

    // Reaps the handlers that have ended, without waiting; a failed one's fallback opens.
    void collectHandlers();
    // Whether a handler started here has not been reaped yet.
    bool handlersRunning() const { return !running_.empty(); }

    const std::string& handler() const { return handler_; }

  private:
    struct Running {
        pid_t pid;
        std::string url;
        std::string fallback;  // empty: none, or its window has passed
        std::chrono::steady_clock::time_point started;
    };
    UrlOpenResult start(std::string_view url, std::string_view fallback);
    void ended(const Running& handler, int status);

    std::string handler_;
    Log& log_;
    std::vector<Running> running_;
};

}  // namespace sw
