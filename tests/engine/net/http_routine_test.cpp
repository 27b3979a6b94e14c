// Routines that await HTTP requests: the frames go on while the answer is out, the
// routine resumes on the main thread in a frame after the answer came, and a routine
// that goes with its object before the answer drops the transfer, whose server sees the
// client hang up.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/scene.h"
#include "support/raw_http_server.h"
#include "support/test_engine.h"

namespace sw {
namespace {

class Fetcher : public Behaviour {
  public:
    explicit Fetcher(std::string url) : url(std::move(url)) {}
    std::string url;
    std::optional<HttpResponse> answer;
    std::uint64_t askedIn = 0, answeredIn = 0;
    std::thread::id answeredOn;

    void onStart() override { startRoutine("fetch", fetch()); }
    Routine fetch() {
        askedIn = time().frame();
        HttpResponse r = co_await engine().http().get(url);
        answeredIn = time().frame();
        answeredOn = std::this_thread::get_id();
        answer = std::move(r);
    }
};

TEST(HttpRoutine, ResumesOnTheMainThreadWhileFramesGoOn) {
    test::RawHttpServer raw([](test::RawConnection& c) {
        if (c.wait(0.3)) c.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlate");
    });
    Engine engine;
    Fetcher* fetcher = nullptr;
    test::addScene(engine, "S", [&](Scene& s) {
        fetcher = &s.createObject("fetcher").add<Fetcher>(raw.url("/late"));
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    int frames = 0;
    while (!fetcher->answer && frames < 10'000) {
        engine.runFrame(1.0 / 60.0);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fetcher->answer);
    EXPECT_EQ(fetcher->answer->body, "late");
    EXPECT_EQ(fetcher->answeredOn, std::this_thread::get_id());
    EXPECT_GT(fetcher->answeredIn, fetcher->askedIn + 1);
}

TEST(HttpRoutine, AnObjectThatGoesTakesItsTransferWithIt) {
    // The server trickles until the client hangs up (or a minute has passed).
    test::RawHttpServer raw([](test::RawConnection& c) {
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        for (int i = 0; i < 600 && c.send("x"); ++i) c.wait(0.1);
    });
    EngineConfig config;
    config.http.deadlineSeconds = 60.0;
    config.http.lowSpeedBytesPerSecond = 1;
    config.http.lowSpeedSeconds = 60;
    Engine engine(config);
    Fetcher* fetcher = nullptr;
    test::addScene(engine, "S", [&](Scene& s) {
        fetcher = &s.createObject("fetcher").add<Fetcher>(raw.url("/trickle"));
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    while (raw.connections() == 0) {
        engine.runFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Scene& scene = *engine.scene();
    scene.remove(fetcher->object());
    test::runFrames(engine, 1);  // the object, its routine and its request go here
    ASSERT_EQ(scene.find("fetcher"), nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (raw.hungUp() == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        engine.runFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(raw.hungUp(), 1);
}

}  // namespace
}  // namespace sw
