// The HTTP client against loopback servers of its own: what a well-behaved server answers
// comes back as it was sent (redirects followed, pictures decoded on the worker), and
// every hostile answer ends within its deadline, holding no more than its cap and
// following nothing it should not, while the engine's frames go on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "engine/runtime/engine.h"
#include "support/loopback_http_server.h"
#include "support/raw_http_server.h"
#include "support/test_pictures.h"

namespace sw {
namespace {

using Clock = std::chrono::steady_clock;

// Tight limits so that stalled requests end within seconds. The hostile server test also reads
// deadlineSeconds and depends on maxRedirects, so changing either changes what it expects.
HttpSettings shortLimits() {
    HttpSettings s;
    s.deadlineSeconds = 3.0;
    s.connectTimeoutSeconds = 2.0;
    s.lowSpeedBytesPerSecond = 64;
    s.lowSpeedSeconds = 1;
    s.maxRedirects = 3;
    return s;
}

// Runs the engine's frames until every request is answered; how many frames ran while at
// least one was still out, and when each was answered.
struct FrameRun {
    int framesInFlight = 0;
    // Seconds since the run began, by request index; -1 means no answer had been seen.
    std::vector<double> answeredAfter;
};
// Polls the requests before each frame and stops as soon as none is pending. The 30 second limit
// turns a request that never ends into a failed done() check in the caller instead of a hung test,
// so callers must check done() before reading a response.
FrameRun runUntilAnswered(Engine& engine, std::vector<HttpRequest>& requests) {
    FrameRun run;
    run.answeredAfter.assign(requests.size(), -1.0);
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(30)) {
        bool pending = false;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // The test for a negative time records only the first sighting of an answer; later
            // passes leave it alone.
            if (requests[i].done() && run.answeredAfter[i] < 0)
                run.answeredAfter[i] = std::chrono::duration<double>(Clock::now() - start).count();
            pending = pending || requests[i].pending();
        }
        if (!pending) break;
        engine.runFrame(1.0 / 60.0);
        ++run.framesInFlight;
        // A short sleep keeps the loop from spinning and gives other threads time to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return run;
}

TEST(HttpClient, WellBehavedAnswersComeBackAsSent) {
    test::LoopbackHttpServer web;
    const std::string png = test::pngOf(30, 20);
    web.server().Get("/text", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("hello", "text/plain");
    });
    web.server().Get(
        "/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/text"); });
    web.server().Get("/missing", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content("no", "text/plain");
    });
    web.server().Get("/banner.png", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(png, "image/png");
    });
    web.server().Get("/wide.png", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(test::pngOf(100, 10), "image/png");
    });
    web.start();

    // The picture at /wide.png is 100 pixels wide, so a 64 pixel side limit must reject it
    // although the PNG itself is well formed.
    ImageLimits narrow;
    narrow.maxSide = 64;
    struct Case {
        std::string url;
        HttpRequestOptions options;
        HttpFailure failure;
        long status;
        std::string body;
        int imageWidth;  // 0: no image
    };
    // Options hold the body cap and, if set, the limits for decoding the body as a picture. A cap
    // of 4 is one byte short of "hello", so that row fails as TooLarge yet keeps status 200.
    // Status 0 goes with rows where no HTTP answer arrives, and /moved reports the status of the
    // page it leads to.
    const std::vector<Case> cases = {
        {web.url("/text"), {}, HttpFailure::None, 200, "hello", 0},
        {web.url("/moved"), {}, HttpFailure::None, 200, "hello", 0},
        {web.url("/missing"), {}, HttpFailure::BadStatus, 404, "no", 0},
        {web.url("/banner.png"), {1 << 20, ImageLimits{}}, HttpFailure::None, 200, "", 30},
        {web.url("/text"), {1 << 20, ImageLimits{}}, HttpFailure::NotAnImage, 200, "", 0},
        {web.url("/wide.png"), {1 << 20, narrow}, HttpFailure::NotAnImage, 200, "", 0},
        {web.url("/text"), {4, std::nullopt}, HttpFailure::TooLarge, 200, "", 0},
        {"ftp://" + web.origin() + "/text", {}, HttpFailure::Refused, 0, "", 0},
        {"file:///etc/hostname", {}, HttpFailure::Refused, 0, "", 0},
        {"http://", {}, HttpFailure::BadUrl, 0, "", 0},
        {"http://127.0.0.1:1/", {}, HttpFailure::Unreachable, 0, "", 0},
    };
    Engine engine;  // nothing here is slow: the standard limits
    std::vector<HttpRequest> requests;
    for (const Case& c : cases) requests.push_back(engine.http().get(c.url, c.options));
    runUntilAnswered(engine, requests);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_TRUE(requests[i].done()) << c.url;
        const HttpResponse& r = requests[i].response();
        EXPECT_EQ(r.failure, c.failure) << c.url << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.url;
        // Other failures leave the body's content open; only its size is checked, below.
        if (c.failure == HttpFailure::None || c.failure == HttpFailure::BadStatus) {
            EXPECT_EQ(r.body, c.body) << c.url;
        }
        EXPECT_LE(r.body.size(), c.options.maxBodyBytes) << c.url;
        EXPECT_EQ(r.image ? r.image->width : 0, c.imageWidth) << c.url;
        // An error text must be present exactly when the request is not ok, so the 404 carries one
        // even though its body arrived.
        EXPECT_EQ(r.ok(), r.error.empty()) << c.url << ": " << r.error;
    }
    // Failures of single requests belong in their responses; none of these may write a "Net: "
    // line to the log.
    EXPECT_FALSE(engine.log().contains("Net: ")) << engine.log().last().text;
}

std::size_t linesStartingWith(const Log& log, std::string_view start) {
    return static_cast<std::size_t>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const LogLine& line) { return line.text.starts_with(start); }));
}

// libcurl is opened when the first request is made; where the soname names nothing, or a
// library that is not libcurl, every request is answered at once, none reaches the server,
// and the log says why a single time however many requests are made.
TEST(HttpClient, WithoutLibcurlEveryRequestIsUnavailableAndTheLogSaysSoOnce) {
    // The server would answer properly, so a request that slipped through would show up both as a
    // success and in raw.paths().
    test::RawHttpServer raw(
        [](test::RawConnection& c) { c.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); });
    struct Case {
        std::string library;
        std::string why;
    };
    // The first name cannot be opened at all. The second opens but lacks libcurl's functions,
    // which reaches the other failure. Its text stops at "curl_" so the test does not depend on
    // which function is looked up first.
    const std::vector<Case> cases = {
        {"libcurl-not-installed.so.4", "libcurl-not-installed.so.4: cannot open shared object"},
        {"libz.so.1", "libz.so.1 has no curl_"},
    };
    for (const Case& c : cases) {
        EngineConfig config;
        config.http.library = c.library;
        // A fresh engine for each library gives each case its own log, which the counts of one
        // below rely on.
        Engine engine(config);
        std::vector<HttpRequest> first;
        first.push_back(engine.http().get(raw.url("/a")));
        first.push_back(engine.http().get(raw.url("/b")));
        runUntilAnswered(engine, first);
        // Made after the worker found the library missing.
        std::vector<HttpRequest> later;
        later.push_back(engine.http().get(raw.url("/c")));
        runUntilAnswered(engine, later);
        for (const std::vector<HttpRequest>* requests : {&first, &later})
            for (const HttpRequest& r : *requests) {
                ASSERT_TRUE(r.done()) << c.library;
                EXPECT_EQ(r.response().failure, HttpFailure::Unavailable) << c.library;
                EXPECT_NE(r.response().error.find(c.why), std::string::npos) << r.response().error;
            }
        EXPECT_EQ(linesStartingWith(engine.log(), "Net: no HTTP this run: " + c.why), 1u)
            << c.library;
        // Counts every "Net: " line, so together with the check above it proves the explanation is
        // the only one.
        EXPECT_EQ(linesStartingWith(engine.log(), "Net: "), 1u) << c.library;
    }
    EXPECT_TRUE(raw.paths().empty());
}

TEST(HttpClient, HostileServersEndWithinTheDeadlineHoldingNoMoreThanTheCap) {
    // The process id keeps test runs going on at the same time from sharing, or deleting, one
    // another's file.
    const auto secret = std::filesystem::temp_directory_path() /
                        ("strikewing-secret-" + std::to_string(::getpid()));
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before a request can be redirected to it.
    std::ofstream(secret) << "the secret word";
    test::RawHttpServer raw([&](test::RawConnection& c) {
        const std::string p = c.path();
        if (p == "/endless") {
            // No Content-Length is sent, so the client can learn that the body is too big only by
            // counting what arrives.
            c.send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
            const std::string chunk(4096, 'x');
            // Sends until send() reports failure, so this handler ends only once the connection is
            // gone.
            while (c.send(chunk)) {
            }
        } else if (p == "/drip") {
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
            // Single bytes with waits between them mean the connection is never quite silent,
            // which a check for silence alone could miss.
            while (c.send("x") && c.wait(2.0)) {
            }
        } else if (p == "/huge") {
            // Here the header itself announces far more than the cap, so the client may give up
            // before or while reading; both must count as TooLarge.
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n");
            const std::string chunk(4096, 'x');
            while (c.send(chunk)) {
            }
        } else if (p == "/to-file") {
            // A server on the network must not be able to steer the client to a local file, so the
            // expected result is Refused.
            c.send("HTTP/1.1 302 Found\r\nLocation: file://" + secret.string() +
                   "\r\nContent-Length: 0\r\n\r\n");
        } else if (p == "/loop") {
            c.send("HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n");
        } else if (p == "/cut") {
            // Promises 1000 bytes but sends 9, so the short body must be reported as Broken and
            // not pass as a complete answer.
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this");
        } else if (p == "/empty") {
            // An empty body is a valid answer, the one success among these cases.
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        } else if (p == "/silent") {
            c.wait(30.0);
        }
    });

    struct Case {
        std::string path;
        HttpFailure failure;
    };
    const std::vector<Case> cases = {
        {"/endless", HttpFailure::TooLarge},
        {"/drip", HttpFailure::Timeout},
        {"/huge", HttpFailure::TooLarge},
        {"/to-file", HttpFailure::Refused},
        {"/loop", HttpFailure::TooManyRedirects},
        {"/cut", HttpFailure::Broken},
        {"/empty", HttpFailure::None},
        {"/silent", HttpFailure::Timeout},
    };
    EngineConfig config;
    config.http = shortLimits();
    Engine engine(config);
    // A cap of 16 << 10 is 16384 bytes, four of the server's 4096 byte chunks; nullopt asks for no
    // picture decoding.
    const HttpRequestOptions options{16 << 10, std::nullopt};
    std::vector<HttpRequest> requests;
    for (const Case& c : cases) requests.push_back(engine.http().get(raw.url(c.path), options));
    const FrameRun run = runUntilAnswered(engine, requests);

    // The frames went on while the slow ones were out.
    EXPECT_GE(run.framesInFlight, 10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_TRUE(requests[i].done()) << c.path;
        const HttpResponse& r = requests[i].response();
        EXPECT_EQ(r.failure, c.failure) << c.path << ": " << r.error;
        EXPECT_LE(r.body.size(), options.maxBodyBytes) << c.path;
        // The file's text contains "secret", so finding that word in a body would mean the
        // redirect to the file was followed.
        EXPECT_EQ(r.body.find("secret"), std::string::npos) << c.path;
        if (r.ok()) {
            EXPECT_EQ(r.body, "") << c.path;
        }
        // Leaves 1.5 seconds over the 3 second deadline, 4.5 in all, for scheduling and for the
        // answer to be noticed between frames.
        EXPECT_LT(run.answeredAfter[i], config.http.deadlineSeconds + 1.5) << c.path;
    }
    // The loop was followed three times after the first request, and not once more.
    const std::vector<std::string> paths = raw.paths();
    // This is maxRedirects from shortLimits plus the first request, 3 + 1, so the two must change
    // together.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/loop"), 4);
    std::filesystem::remove(secret);
}

}  // namespace
}  // namespace sw
