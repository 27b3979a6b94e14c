/*
 * Checks a link, hands it to an external handler process, and learns from that process's exit
 * status whether the link was taken. Both open() overloads go through start(), which runs
 * refusal(), then spawnHandler(), and records a started process in running_. Once a frame
 * collectHandlers() polls those processes and passes a finished one to ended(), which may call
 * start() again with the stored fallback. A fallback is started with no fallback of its own, so
 * one request leads to at most two links.
 */
#include "engine/host/url_opener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/quote.h"

extern char** environ;

namespace sw {

namespace {

// The refusal text in refusal() spells these three names out, so a change here needs that text
// changed with it.
constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http", "https", "market"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal takes its length from `a` alone
    // and would read past a shorter `b`. Only A-Z is folded, whatever the locale: 'M' (77) becomes
    // 'm' (109).
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Why a link may not go to the handler, or nothing when it may.
std::optional<std::string> refusal(std::string_view url) {
    if (url.empty()) return "empty";
    if (url.size() > UrlOpener::kMaxUrlLength)
        return fmt::format("{} bytes, more than {}", url.size(), UrlOpener::kMaxUrlLength);
    // This runs before the scheme is looked at, so the messages further down only ever repeat
    // printable ASCII. The length check above bounds the loop.
    for (std::size_t i = 0; i < url.size(); ++i) {
        // Where char is signed, byte 0xC3 would compare as -61; the cast makes it 195.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c >= 0x7f)
            return fmt::format("byte {} is {}", i, c == 0x20 ? "a space" : "not printable ASCII");
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "no scheme";
    const std::string_view scheme = url.substr(0, colon);
    if (std::none_of(kAllowedSchemes.begin(), kAllowedSchemes.end(),
                     [&](std::string_view s) { return equalsIgnoringCase(s, scheme); }))
        return fmt::format("the scheme {} is not http, https or market", quote(scheme));
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//")
        return fmt::format("not {}://<something>", scheme);
    return std::nullopt;
}

// A link as a log line shows it: quoted, and cut short past a few lines' worth.
std::string shown(std::string_view url) {
    constexpr std::size_t kShown = 160;
    if (url.size() <= kShown) return quote(url);
    // The cut is made on the raw bytes before quoting, so it cannot split anything quote() writes.
    // A link of 200 bytes shows its first 160 and "(200 bytes)".
    return fmt::format("{}... ({} bytes)", quote(url.substr(0, kShown)), url.size());
}

// The two posix_spawn settings objects, destroyed on every path.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    // A copy would have the same settings object destroyed twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() { posix_spawnattr_init(&attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// Starts `program` with `argument` as its one argument, as the header says; the errno
// of a failed start (the spawn reports a failed exec as well), or 0 with `pid` set.
int spawnHandler(std::string program, std::string argument, pid_t& pid) {
    SpawnActions files;
    // The child carries out the file actions in the order they are added. `error` keeps the first
    // failure, and every later step is skipped once it is set.
    int error = posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
    if (!error) error = posix_spawn_file_actions_adddup2(&files.actions, 2, 1);
    // This comes last so that only descriptors 0 to 2, already in place, survive into the handler.
    if (!error) error = posix_spawn_file_actions_addclosefrom_np(&files.actions, 3);

    SpawnAttributes attributes;
    sigset_t noSignals, everySignal;
    sigemptyset(&noSignals);
    sigfillset(&everySignal);
    // The dispositions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set
    // to reset.
    sigdelset(&everySignal, SIGKILL);
    sigdelset(&everySignal, SIGSTOP);
    // A signal mask and ignored signals both outlive an exec, so without these two settings the
    // handler would inherit the game's.
    if (!error) error = posix_spawnattr_setsigmask(&attributes.attributes, &noSignals);
    if (!error) error = posix_spawnattr_setsigdefault(&attributes.attributes, &everySignal);
    if (!error) error = posix_spawnattr_setpgroup(&attributes.attributes, 0);
    // Each attribute set above takes effect only if its flag is given here.
    if (!error)
        error = posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSIGMASK |
                                                                     POSIX_SPAWN_SETSIGDEF |
                                                                     POSIX_SPAWN_SETPGROUP);
    if (error) return error;

    // argv needs writable, null-terminated strings, which is why both parameters are taken by
    // value.
    char* argv[] = {program.data(), argument.data(), nullptr};
    return posix_spawnp(&pid, program.c_str(), &files.actions, &attributes.attributes, argv,
                        environ);
}

std::string describeStatus(int status) {
    // The waitpid() call here asks only for ended children, so a status is either a death by
    // signal or an exit.
    if (WIFSIGNALED(status)) return fmt::format("ended by signal {}", WTERMSIG(status));
    return fmt::format("exit status {}", WEXITSTATUS(status));
}

}  // namespace

UrlOpener::UrlOpener(std::string handler, Log& log) : handler_(std::move(handler)), log_(log) {}

UrlOpener UrlOpener::fromEnvironment(Log& log) {
    const char* chosen = std::getenv(kHandlerVariable);
    return UrlOpener(chosen && *chosen ? std::string(chosen) : std::string(kDefaultHandler), log);
}

UrlOpenResult UrlOpener::open(std::string_view url) {
    return start(url, {});
}

UrlOpenResult UrlOpener::open(std::string_view url, std::string_view fallback) {
    // `fallback` is passed along for a failure that shows up later. When start() does not return
    // Opened it has recorded nothing, so opening the fallback below cannot happen a second time
    // through ended().
    const UrlOpenResult result = start(url, fallback);
    if (result == UrlOpenResult::Opened) return result;
    log_.write(fmt::format("Opening {} instead", shown(fallback)));
    return start(fallback, {});
}

UrlOpenResult UrlOpener::start(std::string_view url, std::string_view fallback) {
    if (const std::optional<std::string> why = refusal(url)) {
        log_.write(fmt::format("URL refused ({}): {}", *why, shown(url)));
        return UrlOpenResult::Refused;
    }
    pid_t pid = 0;
    if (const int error = spawnHandler(handler_, std::string(url), pid)) {
        log_.write(fmt::format("URL handler {} could not be started for {}: {}", quote(handler_),
                               shown(url), std::strerror(error)));
        return UrlOpenResult::Failed;
    }
    log_.write(fmt::format("URL opened with {}: {}", quote(handler_), shown(url)));
    // The entry owns copies of both links, since the caller's views need not last until the
    // handler ends.
    running_.push_back(
        {pid, std::string(url), std::string(fallback), std::chrono::steady_clock::now()});
    return UrlOpenResult::Opened;
}

void UrlOpener::collectHandlers() {
    // ended() may start a fallback, which joins running_: walk by index, and take each
    // ended handler out before hearing of it.
    for (std::size_t i = 0; i < running_.size();) {
        int status = 0;
        const pid_t got = waitpid(running_[i].pid, &status, WNOHANG);
        // Zero means the handler is still running, and an interrupted call says nothing about it;
        // both leave the entry for the next pass.
        if (got == 0 || (got < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        const Running handler = std::move(running_[i]);
        // `i` stays put because the next entry slides into its place: with A, B, C and B ended at
        // index 1, the list becomes A, C and index 1 is now C.
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        // Another part of the program reaped it (or ignores SIGCHLD): its outcome is
        // unknown, so the link counts as opened.
        if (got > 0) ended(handler, status);
    }
}

void UrlOpener::ended(const Running& handler, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    const std::string failure =
        fmt::format("URL handler {} could not open {} ({})", quote(handler_), shown(handler.url),
                    describeStatus(status));
    // The time is measured when the exit is noticed, not when it happened: a handler that fails
    // after 4.9 s but is reaped at 5.1 s is past the window.
    const bool inWindow = std::chrono::steady_clock::now() - handler.started <= kFallbackWindow;
    if (handler.fallback.empty() || !inWindow) {
        log_.write(failure);
        return;
    }
    log_.write(fmt::format("{}; opening {} instead", failure, shown(handler.fallback)));
    // start() may reallocate running_, which is harmless here because `handler` is the caller's
    // local and not an element. It also logs its own failure, so the result is not needed.
    start(handler.fallback, {});
}

}  // namespace sw
