// The in-house banner in the game's own scenes, served by a loopback ad server: on the main
// menu it takes the lower-right corner clear of the buttons on every screen shape; on the
// results screen it keeps to the strip right of the panel, and where that strip is too
// narrow (4:3, 16:10) it does not show. No flight scene carries it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/widgets/texture_widget.h"
#include "game/ads/ad_server.h"
#include "game/ads/houseadnew.h"
#include "game/state/keys.h"
#include "scenario.h"
#include "screen_rects.h"
#include "support/loopback_http_server.h"
#include "support/test_pictures.h"

namespace sw {
namespace {

using test::Rect;

struct Layout {
    const char* scene;
    const char* camera;
    std::vector<const char*> clearOf;  // controls the banner must leave free
};

// The banner's rectangle once its routine is done, in pixels from the bottom-left; none
// if it is not shown.
std::optional<Rect> bannerOn(test::Scenario& s, glm::vec2 screen) {
    s.run(1);
    auto* banner = s.scene().findOfType<game::houseadnew>();
    EXPECT_NE(banner, nullptr);
    if (!banner) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    while (banner->routineRunning("banner") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        s.run(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    s.run(2);
    const auto* widget = banner->object().get<TextureWidget>();
    EXPECT_NE(widget, nullptr) << "the banner was fetched";
    if (!widget || !widget->shownAt()) return std::nullopt;
    const GuiRect g = *widget->shownAt();
    return Rect{{g.x, screen.y - g.y - g.height}, {g.x + g.width, screen.y - g.y}};
}

TEST(BannerLayout, OnTheMenuAndBesideTheResultsPanelWhereThereIsRoom) {
    test::LoopbackHttpServer ads;
    const std::string png = test::pngOf(300, 250);
    ads.server().Get("/md.request.php", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content("x-tq-" + ads.url("/click?id=1") + "-tq-" + ads.url("/banner.png"),
                      "text/plain");
    });
    ads.server().Get("/banner.png", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content(png, "image/png");
    });
    ads.start();

    const Layout menu{
        "Main Menu", "UICamera", {"Play button", "Privacy button", "Support button", "more_btn"}};
    const Layout results{"Game Over", "Main Camera", {"Panel", "Main Menu", "Restart", "Next"}};
    struct Case {
        const Layout& layout;
        glm::vec2 screen;
        bool shown;
    };
    const std::vector<Case> cases = {
        {menu, {1280, 720}, true},     {menu, {1024, 768}, true},     {menu, {800, 480}, true},
        {menu, {1920, 1080}, true},    {menu, {2560, 1080}, true},    {menu, {1280, 800}, true},
        {results, {1280, 720}, true},  {results, {1920, 1080}, true}, {results, {2560, 1080}, true},
        {results, {1024, 768}, false}, {results, {1280, 800}, false}, {results, {800, 480}, false},
    };
    for (const Case& c : cases) {
        const std::string at = c.layout.scene + std::string(" at ") +
                               std::to_string(int(c.screen.x)) + "x" +
                               std::to_string(int(c.screen.y));
        test::Scenario s(
            c.layout.scene, "", [](PrefStore& p) { p.setString(game::keys::kGameOver, "Crash"); },
            test::kGameContent);
        s.engine.inputTracker().setScreenSize(c.screen);
        s.engine.setSetting(std::string(game::adserver::kHostSetting), ads.origin());
        const std::optional<Rect> banner = bannerOn(s, c.screen);
        ASSERT_EQ(banner.has_value(), c.shown) << at;
        if (!banner) continue;
        EXPECT_GE(banner->lo.x, 0.0f) << at;
        EXPECT_GE(banner->lo.y, 0.0f) << at;
        EXPECT_LE(banner->hi.x, c.screen.x) << at;
        EXPECT_LE(banner->hi.y, c.screen.y) << at;
        EXPECT_GE(banner->size().y, 0.12f * c.screen.y) << at;
        const SceneObject* cameraObject = s.find(c.layout.camera);
        ASSERT_NE(cameraObject, nullptr) << c.layout.camera;
        const Camera& camera = *cameraObject->get<Camera>();
        for (const char* name : c.layout.clearOf) {
            const SceneObject* control = s.find(name);
            ASSERT_NE(control, nullptr) << name;
            const Rect rect = test::bounds(camera, c.screen, *control);
            EXPECT_FALSE(banner->overlaps(rect))
                << name << " " << rect << " and the banner " << *banner << " on " << at;
        }
    }
}

TEST(BannerLayout, NoFlightSceneCarriesTheBanner) {
    for (const char* level : {"Level1", "Level2", "Level15", "Level29"}) {
        test::Scenario s(level, "", {}, test::kGameContent);
        EXPECT_EQ(s.scene().findOfType<game::houseadnew>(), nullptr) << level;
    }
}

}  // namespace
}  // namespace sw
