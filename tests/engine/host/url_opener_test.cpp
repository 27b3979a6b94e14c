// The URL opener against a real handler process (a script of the test's own that records
// its arguments): which links reach it, and how; a handler that cannot start; the
// fallback link when the handler fails; the setting that names the handler.

#include "engine/host/url_opener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "support/recording_url_handler.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::vector<std::string>>;

const char* name(UrlOpenResult r) {
    switch (r) {
        case UrlOpenResult::Opened:
            return "Opened";
        case UrlOpenResult::Refused:
            return "Refused";
        case UrlOpenResult::Failed:
            return "Failed";
    }
    return "?";
}

bool anyLineHas(const Log& log, const std::string& part) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

bool hasControlBytes(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

TEST(UrlOpener, OnlyWholePlainHttpHttpsAndMarketLinksReachTheHandlerAsItsOneArgument) {
    test::RecordingUrlHandler handler;
    Log log;
    UrlOpener opener(handler.program(), log);
    // Each of these would make a file in the handler's folder if a shell read the link.
    const auto trap = [&](const std::string& how) {
        return "touch${IFS}" + handler.folder() + "/" + how;
    };
    const std::string base = "https://x.example/";
    struct Case {
        std::string url;
        UrlOpenResult expected;
        std::string logShows = {};  // a part of its log line
    };
    const std::vector<Case> cases = {
        {"https://strikewing.example/privacy", UrlOpenResult::Opened},
        {"http://x.example/a?b=c&d=e#f", UrlOpenResult::Opened},
        {"HTTP://X.EXAMPLE/UPPER", UrlOpenResult::Opened},
        {"hTtPs://x.example", UrlOpenResult::Opened},
        {"market://search?q=pub:Corvane", UrlOpenResult::Opened},
        {"MARKET://details?id=x", UrlOpenResult::Opened},
        {base + ";" + trap("semicolon"), UrlOpenResult::Opened},
        {base + "$(" + trap("dollar") + ")", UrlOpenResult::Opened},
        {base + "`" + trap("backtick") + "`", UrlOpenResult::Opened},
        {base + "|" + trap("pipe"), UrlOpenResult::Opened},
        {base + "&&" + trap("and"), UrlOpenResult::Opened},
        {base + "'\"<>*?~!\\%20", UrlOpenResult::Opened},
        {base + std::string(UrlOpener::kMaxUrlLength - base.size(), 'a'), UrlOpenResult::Opened},
        {base + std::string(UrlOpener::kMaxUrlLength - base.size() + 1, 'a'),
         UrlOpenResult::Refused},
        {base + std::string(1 << 20, 'a'), UrlOpenResult::Refused},
        {"file:///etc/passwd", UrlOpenResult::Refused, "'file:///etc/passwd'"},
        {"FILE:///etc/passwd", UrlOpenResult::Refused},
        {"javascript:alert(1)", UrlOpenResult::Refused},
        {"data:text/html,<script>alert(1)</script>", UrlOpenResult::Refused},
        {"mailto:someone@x.example", UrlOpenResult::Refused},
        {"ftp://x.example/", UrlOpenResult::Refused},
        {"httpx://x.example/", UrlOpenResult::Refused},
        {"-https://x.example/", UrlOpenResult::Refused},
        {"--help", UrlOpenResult::Refused},
        {"https:x.example", UrlOpenResult::Refused},
        {"https:/x.example", UrlOpenResult::Refused},
        {"https://", UrlOpenResult::Refused},
        {"x.example/no-scheme", UrlOpenResult::Refused},
        {"", UrlOpenResult::Refused},
        {" https://x.example/", UrlOpenResult::Refused},
        {base + "a b", UrlOpenResult::Refused},
        {base + "a\nb", UrlOpenResult::Refused, "/a\\x0ab'"},
        {base + "a\rb", UrlOpenResult::Refused, "/a\\x0db'"},
        {base + "a\tb", UrlOpenResult::Refused},
        {base + std::string("a\0b", 3), UrlOpenResult::Refused, "/a\\x00b'"},
        {base + "a\x7f", UrlOpenResult::Refused},
        {base + "caf\xc3\xa9", UrlOpenResult::Refused},
    };
    Calls expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 80));
        const std::size_t logged = log.lines().size();
        const UrlOpenResult result = opener.open(c.url);
        EXPECT_STREQ(name(result), name(c.expected));
        ASSERT_EQ(log.lines().size(), logged + 1);
        const std::string& line = log.lines().back().text;
        EXPECT_FALSE(hasControlBytes(line)) << line;
        EXPECT_NE(line.find(c.logShows), std::string::npos) << line;
        if (c.expected == UrlOpenResult::Refused) {
            EXPECT_EQ(line.rfind("URL refused (", 0), 0u) << line;
            continue;
        }
        // One start at a time, so the records keep the table's order.
        expected.push_back({c.url});
        ASSERT_TRUE(handler.waitForCalls(expected.size(), [&] { opener.collectHandlers(); }));
    }
    // Once every handler started has ended, a refused link that started one anyway would
    // have its record among these.
    opener.open("https://x.example/last");
    expected.push_back({"https://x.example/last"});
    ASSERT_TRUE(handler.waitForCalls(expected.size(), [&] { opener.collectHandlers(); }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (opener.handlersRunning()) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "a handler hangs";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        opener.collectHandlers();
    }
    EXPECT_EQ(handler.calls(), expected);
    for (const char* how : {"semicolon", "dollar", "backtick", "pipe", "and"})
        EXPECT_FALSE(fs::exists(handler.folder() + "/" + how)) << how;
}

TEST(UrlOpener, AHandlerThatCannotStartFailsAtOnceAndSaysWhy) {
    test::RecordingUrlHandler folder;
    const std::string notExecutable = folder.folder() + "/not-executable";
    fs::copy_file(folder.program(), notExecutable);
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& program :
         {folder.folder() + "/missing", notExecutable, std::string("strikewing-no-such-handler")}) {
        SCOPED_TRACE(program);
        Log log;
        UrlOpener opener(program, log);
        EXPECT_STREQ(name(opener.open("https://x.example/")), name(UrlOpenResult::Failed));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(
            log.lines()[0].text.rfind("URL handler '" + program + "' could not be started", 0), 0u)
            << log.lines()[0].text;
    }
    EXPECT_TRUE(folder.calls().empty());
}

// The store app's link with its web page behind: on a desktop without a store (a handler
// that fails market links) the page opens once the handler has failed; a link the opener
// will not send, or a handler that cannot start, turns to the page at once.
TEST(UrlOpener, ALinkThatCannotBeOpenedFallsBackToItsWebPage) {
    const std::string market = "market://search?q=pub:Corvane";
    const std::string page = "https://x.example/developer?id=Corvane";
    struct Case {
        std::string failsFor;
        std::string url;
        Calls calls;
        std::string logShows;
    };
    const std::vector<Case> cases = {
        {"market:",
         market,
         {{market}, {page}},
         "could not open '" + market + "' (exit status 1); opening '" + page + "' instead"},
        {"", market, {{market}}, "URL opened with"},
        {"", "file:///x", {{page}}, "Opening '" + page + "' instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " failing for " + c.failsFor);
        test::RecordingUrlHandler handler({.failsFor = c.failsFor, .notesOpenFiles = false});
        Log log;
        UrlOpener opener(handler.program(), log);
        opener.open(c.url, page);
        ASSERT_TRUE(handler.waitForCalls(c.calls.size(), [&] { opener.collectHandlers(); }));
        // Every handler started has ended and been heard of before the records are read.
        opener.open("https://x.example/last");
        ASSERT_TRUE(handler.waitForCalls(c.calls.size() + 1, [&] { opener.collectHandlers(); }));
        Calls expected = c.calls;
        expected.push_back({"https://x.example/last"});
        EXPECT_EQ(handler.calls(), expected);
        EXPECT_TRUE(anyLineHas(log, c.logShows)) << log.lines().back().text;
    }
}

TEST(UrlOpener, ItsHandlerStartsWithNothingOfOursButStdinFromDevNullAndTwoOutputs) {
    test::RecordingUrlHandler handler({.failsFor = "", .notesOpenFiles = true});
    const std::string marker = handler.folder() + "/left-open";
    const int leaked = ::open(marker.c_str(), O_CREAT | O_WRONLY, 0600);  // no O_CLOEXEC
    ASSERT_GE(leaked, 0);
    // The game's own stdin, for the while, is a pipe (a terminal, say): not the handler's.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const int savedStdin = ::dup(0);
    ::dup2(pipeEnds[0], 0);
    Log log;
    UrlOpener opener(handler.program(), log);
    opener.open("https://x.example/");
    ::dup2(savedStdin, 0);
    for (const int fd : {savedStdin, pipeEnds[0], pipeEnds[1], leaked}) ::close(fd);
    ASSERT_TRUE(handler.waitForCalls(1, [&] { opener.collectHandlers(); }));
    const std::string open = handler.openFiles();
    EXPECT_EQ(open.rfind("/dev/null\n", 0), 0u) << open;
    EXPECT_EQ(open.find("left-open"), std::string::npos) << open;
}

TEST(UrlOpener, TheEnvironmentNamesTheHandlerElseItIsXdgOpen) {
    struct Case {
        const char* value;  // null: unset
        std::string handler;
    };
    const Case cases[] = {
        {nullptr, "xdg-open"}, {"", "xdg-open"}, {"/opt/my handler", "/opt/my handler"}};
    for (const Case& c : cases) {
        if (c.value)
            setenv(UrlOpener::kHandlerVariable, c.value, 1);
        else
            unsetenv(UrlOpener::kHandlerVariable);
        Log log;
        EXPECT_EQ(UrlOpener::fromEnvironment(log).handler(), c.handler);
    }
    unsetenv(UrlOpener::kHandlerVariable);
}

}  // namespace
}  // namespace sw
