// The in-house banner against an ad server of our own on loopback (cpp-httplib), and a
// socket-level one where the test must see a client hang up or never call: the answer
// table (three fields, two, an empty link, one, none, a failure, a picture that does not
// decode), the click (ignored before the answer, the link asked with "&givelink=1" as
// received, its answer opened through the URL opener when the opener takes it), the object
// going while a request is out, and no request at all without an ad host.

#include "game/ads/houseadnew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/scene.h"
#include "engine/gui/recording_gui.h"
#include "engine/visual/runtime_textures.h"
#include "engine/widgets/widgets.h"
#include "game/ads/ad_server.h"
#include "game/register_components.h"
#include "support/loopback_http_server.h"
#include "support/raw_http_server.h"
#include "support/recording_url_handler.h"
#include "support/test_engine.h"
#include "support/test_pictures.h"

namespace sw::game {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kQuery =
    "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1&sdk=banner"
    "&u_wv=MozillaAndroid";

// A scene holding one banner four levels below its top object, on an engine told the ad
// server's host (none: empty) and short HTTP limits.
struct BannerScene {
    Engine engine;
    houseadnew* banner = nullptr;
    explicit BannerScene(const std::string& adHost) : engine(config(adHost)) {
        registerGameComponents(ComponentRegistry::global());
        registerWidgetComponents(ComponentRegistry::global());
        test::addScene(engine, "Menu", [this](Scene& s) {
            SceneObject* o = &s.createObject("Top");
            for (const char* name : {"Canvas", "Anchor", "Frame"}) o = &s.createObject(name, o);
            SceneObject& b = s.createObject("Banner", o);
            b.add<WidgetRect>().anchor = "lowerRight";
            banner = &b.add<houseadnew>();
            banner->tempmat = MaterialRef{"banner_material"};
        });
        EXPECT_TRUE(engine.loadSceneNow("Menu"));
    }
    static EngineConfig config(const std::string& adHost) {
        EngineConfig c;
        c.http.deadlineSeconds = 5;
        c.http.connectTimeoutSeconds = 3;
        c.http.lowSpeedSeconds = 3;
        if (!adHost.empty()) c.settings[std::string(adserver::kHostSetting)] = adHost;
        return c;
    }
    // Frames until `done` holds, at most ten seconds of them.
    bool runUntil(const std::function<bool()>& done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
            engine.runFrame(test::kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(test::kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    TextureWidget* widget() const { return banner->object().get<TextureWidget>(); }
    Lines log() {
        Lines lines;
        for (const LogLine& l : engine.log().lines()) lines.push_back(l.text);
        return lines;
    }
    bool logged(const std::string& line) {
        const Lines l = log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

// The ad server: answers the ad request with `answer` (or fails it with 500), serves a
// 40 x 30 picture, something that is not one, and the destination of a click.
struct AdServer {
    test::LoopbackHttpServer web;
    std::string answer;
    int answerStatus = 200;
    std::string destination = "https://example.com/the-game";
    int destinationStatus = 200;
    std::mutex mutex;
    std::vector<std::string> targets;

    AdServer() {
        auto note = [this](const httplib::Request& r) {
            std::lock_guard lock(mutex);
            targets.push_back(r.target);
        };
        web.server().Get("/md.request.php",
                         [=, this](const httplib::Request& r, httplib::Response& res) {
                             note(r);
                             res.status = answerStatus;
                             res.set_content(answer, "text/plain");
                         });
        const std::string png = test::pngOf(40, 30);
        web.server().Get("/banner.png", [=](const httplib::Request& r, httplib::Response& res) {
            note(r);
            res.set_content(png, "image/png");
        });
        web.server().Get("/junk.png", [=](const httplib::Request& r, httplib::Response& res) {
            note(r);
            res.set_content("not a picture", "image/png");
        });
        web.server().Get("/click", [=, this](const httplib::Request& r, httplib::Response& res) {
            note(r);
            res.status = destinationStatus;
            res.set_content(destination, "text/plain");
        });
        web.start();
    }
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex);
        return targets;
    }
};

TEST(Houseadnew, TheAnswerDecidesTheLinkAndWhetherABannerShows) {
    AdServer ads;
    const std::string link = ads.web.url("/click?id=1");
    const std::string picture = ads.web.url("/banner.png");
    struct Case {
        std::string answer;
        int status;
        std::string bannerurl;
        bool shown;
        int pictureWidth;  // of the texture shown: 300 for the blank
    };
    const std::vector<Case> cases = {
        {"a-tq-" + link + "-tq-" + picture, 200, link, true, 40},
        {"a-tq-" + link + "-tq-" + picture + "-tq-more-tq-", 200, link, true, 40},
        {"a-tq--tq-" + picture, 200, "", true, 40},
        {"a-tq-" + link, 200, link, false, 0},
        {"a-tq-" + link + "-tq-" + ads.web.url("/junk.png"), 200, link, true, 300},
        {"a-tq-" + link + "-tq-", 200, link, true, 300},
        {"just one field", 200, "", false, 0},
        {"", 200, "", false, 0},
        {"a-tq-" + link + "-tq-" + picture, 500, "", false, 0},
    };
    for (const Case& c : cases) {
        ads.answer = c.answer;
        ads.answerStatus = c.status;
        const std::size_t askedBefore = ads.asked().size();
        BannerScene s(ads.web.origin());
        const std::string request =
            "/md.request.php?s=" + s.banner->bannerid + "&o=" + s.banner->o + kQuery;
        s.frames(1);  // the routine starts with the scene
        ASSERT_TRUE(s.runUntil([&] { return !s.banner->routineRunning("banner"); })) << c.answer;
        s.frames(2);  // a GUI pass with the widget in
        const Lines log = s.log();
        ASSERT_FALSE(log.empty()) << c.answer;
        EXPECT_EQ(log.front(),
                  " loadhttp://" + ads.web.origin() + "/md.request.php?s=***&o=***" + kQuery);
        EXPECT_EQ(ads.asked().at(askedBefore), request) << c.answer;
        EXPECT_EQ(s.banner->bannerurl, c.bannerurl) << c.answer;
        EXPECT_EQ(s.widget() != nullptr, c.shown) << c.answer;
        EXPECT_EQ(s.logged("loadbanner"), c.shown) << c.answer;
        EXPECT_EQ(s.logged("start 1280"), c.shown) << c.answer;
        if (!c.shown) continue;
        const auto& textures = s.engine.scene()->system<RuntimeTextures>();
        EXPECT_EQ(textures.mainTexture(s.banner->tempmat), s.banner->bannerimg) << c.answer;
        EXPECT_EQ(s.widget()->material, s.banner->tempmat) << c.answer;
        const Image* shown = textures.image(s.banner->bannerimg);
        ASSERT_NE(shown, nullptr) << c.answer;
        EXPECT_EQ(shown->width, c.pictureWidth) << c.answer;
        ASSERT_TRUE(s.widget()->shownAt()) << c.answer;
    }
}

TEST(Houseadnew, TheTopObjectIsNamedHouseadAtStart) {
    BannerScene s("");
    s.frames(1);
    EXPECT_EQ(s.engine.scene()->find("Top"), nullptr);
    ASSERT_NE(s.engine.scene()->find("housead"), nullptr);
    EXPECT_TRUE(s.banner->object().isDescendantOf(*s.engine.scene()->find("housead")));
}

TEST(Houseadnew, AClickAsksTheLinkAsReceivedWithGiveLinkAddedAndIsIgnoredBeforeTheAnswer) {
    test::RecordingUrlHandler handler;
    handler.install();
    // The answer waits until the test lets it go.
    std::atomic<bool> release{false};
    test::LoopbackHttpServer web;
    std::mutex mutex;
    std::vector<std::string> targets;
    const std::string png = test::pngOf(40, 30);
    web.bind();
    const std::string link = web.url("/click?id=1&name=a%20b&x=");
    web.server().Get("/md.request.php", [&](const httplib::Request&, httplib::Response& res) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        res.set_content("x-tq-" + link + "-tq-" + web.url("/banner.png"), "text/plain");
    });
    web.server().Get("/banner.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    web.server().Get("/click", [&](const httplib::Request& r, httplib::Response& res) {
        std::lock_guard lock(mutex);
        targets.push_back(r.target);
        res.set_content("https://example.com/the-game", "text/plain");
    });
    web.serve();

    BannerScene s(web.origin());
    s.frames(3);
    Scene& scene = *s.engine.scene();
    scene.sendMessage(s.banner->object(), "OnClick");  // before the answer: nothing
    s.frames(3);
    EXPECT_FALSE(s.logged("click"));
    release = true;
    ASSERT_TRUE(s.runUntil([&] { return s.widget() && s.widget()->shownAt(); }));
    // Two clicks, two link requests, and each opens its own answer.
    for (int i = 0; i < 2; ++i) {
        s.engine.recordingGui().pressAt(s.widget()->shownAt()->centre());
        s.frames(1);
    }
    ASSERT_TRUE(handler.waitForCalls(2, [&] { s.frames(1); }));
    EXPECT_TRUE(s.logged("click"));
    EXPECT_EQ(handler.calls(),
              (std::vector<std::vector<std::string>>{{"https://example.com/the-game"},
                                                     {"https://example.com/the-game"}}));
    std::lock_guard lock(mutex);
    const std::string asked = "/click?id=1&name=a%20b&x=&givelink=1";
    EXPECT_EQ(targets, (std::vector<std::string>{asked, asked}));
}

// The destination goes to the URL opener as the server sent it, so what the opener does
// not take (a file, a script, a line with its end) opens nothing, and a failed link
// request opens nothing either.
TEST(Houseadnew, TheDestinationOpensOnlyWhenItIsALinkTheOpenerTakes) {
    struct Case {
        std::string destination;
        int status;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/the-game", 200, true},
        {"market://details?id=org.example.game", 200, true},
        {"file:///etc/passwd", 200, false},
        {"javascript:alert(1)", 200, false},
        {"https://example.com/the-game\n", 200, false},
        {"https://example.com/the-game", 404, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + " " + std::to_string(c.status));
        test::RecordingUrlHandler handler;
        handler.install();
        AdServer ads;
        ads.answer = "a-tq-" + ads.web.url("/click?id=1") + "-tq-" + ads.web.url("/banner.png");
        ads.destination = c.destination;
        ads.destinationStatus = c.status;
        BannerScene s(ads.web.origin());
        ASSERT_TRUE(s.runUntil([&] { return s.widget() && s.widget()->shownAt(); }));
        s.engine.recordingGui().pressAt(s.widget()->shownAt()->centre());
        s.frames(1);
        ASSERT_TRUE(s.runUntil([&] { return !s.banner->routineRunning("link"); }));
        // A link of the test's own after the banner's; once every handler started has ended,
        // each has written its record. Two running at once write in the scheduler's order.
        s.engine.urlOpener().open("https://x.example/last");
        ASSERT_TRUE(handler.waitForCalls(c.opens ? 2 : 1, [&] { s.frames(1); }));
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (s.engine.urlOpener().handlersRunning()) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "a handler hangs";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            s.frames(1);
        }
        std::vector<std::vector<std::string>> expected, calls = handler.calls();
        if (c.opens) expected.push_back({c.destination});
        expected.push_back({"https://x.example/last"});
        std::sort(expected.begin(), expected.end());
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(calls, expected);
    }
}

TEST(Houseadnew, AnObjectThatGoesWhileARequestIsOutDropsIt) {
    // Each request is held until the client hangs up; the picture's only after the answer.
    for (const char* stage : {"/md.request.php", "/banner.png"}) {
        std::unique_ptr<test::RawHttpServer> raw;
        raw = std::make_unique<test::RawHttpServer>([&](test::RawConnection& c) {
            if (c.path().rfind(stage, 0) != 0) {
                const std::string body =
                    "x-tq-" + raw->url("/click?id=1") + "-tq-" + raw->url("/banner.png");
                c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\n\r\n" + body);
                return;
            }
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            while (c.send("x") && c.wait(0.05)) {
            }
        });
        BannerScene s(raw->origin());
        const int held = std::string(stage) == "/banner.png" ? 2 : 1;
        ASSERT_TRUE(s.runUntil([&] { return raw->connections() == held; })) << stage;
        s.frames(3);
        s.engine.scene()->remove(*s.engine.scene()->find("housead"));
        s.frames(1);
        EXPECT_TRUE(s.logged("bye ads")) << stage;
        ASSERT_TRUE(s.runUntil([&] { return raw->hungUp() == 1; })) << stage;
        s.frames(3);
        EXPECT_FALSE(s.logged("loadbanner")) << stage;
        EXPECT_EQ(raw->connections(), held) << stage;
    }
}

TEST(Houseadnew, WithoutAnAdHostNoServerIsAsked) {
    test::RawHttpServer listener(
        [](test::RawConnection& c) { c.send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"); });
    // With the listener named it hears from the banner: without a host it hears nothing.
    for (const std::string& host : {listener.origin(), std::string()}) {
        const int before = listener.connections();
        BannerScene s(host);
        if (!host.empty()) {
            ASSERT_TRUE(s.runUntil([&] { return listener.connections() > before; }));
        }
        s.frames(30);
        EXPECT_EQ(listener.connections() - before, host.empty() ? 0 : 1) << host;
        EXPECT_EQ(s.engine.http().requestsMade(), host.empty() ? 0u : 1u) << host;
        EXPECT_EQ(s.logged(" load" + adserver::maskedRequestUrl(host)), !host.empty()) << host;
        EXPECT_EQ(s.widget(), nullptr);
    }
}

}  // namespace
}  // namespace sw::game
