// The ad test panel of the developers' "Ad Test" scene, pressed through its GUI: six
// buttons where they were placed; "inHouse" twice makes two banners from the template,
// each named "housead" once it starts, and "destroy inhouse" takes away one per press
// (with the more-games button from "inHouse / more btn"), skipping names no object bears;
// a touch on that button opens the publisher's store page.

#include <gtest/gtest.h>

#include "engine/gui/recording_gui.h"
#include "engine/physics/colliders.h"
#include "game/ads/houseadnew.h"
#include "game/ads/more_games.h"
#include "scenario.h"
#include "support/recording_url_handler.h"

namespace sw {
namespace {

int named(test::Scenario& s, const std::string& name) {
    int n = 0;
    s.scene().forEachObject([&](const SceneObject& o) { n += o.name() == name; });
    return n;
}

void press(test::Scenario& s, const char* button) {
    s.engine.recordingGui().press(button);
    s.run(2);  // the pass that takes the press, then the copies' start
    EXPECT_EQ(s.engine.recordingGui().missedPresses(), 0u) << button;
}

TEST(AdTestPanel, TheSixButtonsStandWhereTheyWerePlaced) {
    test::Scenario s("Ad Test", "", {}, test::kGameContent);
    s.run(1);
    const RecordingGui& gui = s.engine.recordingGui();
    const std::vector<std::pair<const char*, GuiRect>> buttons = {
        {"inHouse", {10, 10, 150, 100}},          {"inHouse / more btn", {10, 110, 150, 100}},
        {"destroy inhouse", {10, 210, 150, 100}}, {"Admob Int", {160, 10, 150, 100}},
        {"Banner Ad", {160, 110, 150, 100}},      {"Destroy banner", {160, 210, 150, 100}},
    };
    for (const auto& [text, rect] : buttons) {
        const GuiRecord* b = gui.find(GuiControl::Button, text);
        ASSERT_NE(b, nullptr) << text;
        EXPECT_EQ(b->rect, rect) << text;
    }
}

TEST(AdTestPanel, MakesBannersAndTheirButtonAndTakesThemAwayOneAPress) {
    test::Scenario s("Ad Test", "", {}, test::kGameContent);
    s.run(1);
    const std::size_t objects = s.scene().objectCount();
    for (const char* idle : {"Admob Int", "Banner Ad", "Destroy banner"}) press(s, idle);
    EXPECT_EQ(s.scene().objectCount(), objects);

    press(s, "inHouse");
    press(s, "inHouse");
    EXPECT_EQ(named(s, "housead"), 2);
    std::vector<game::houseadnew*> banners;
    s.scene().findAllOfType(banners);
    EXPECT_EQ(banners.size(), 2u);

    press(s, "inHouse / more btn");
    const SceneObject* more = s.find("housead_more_btn");
    ASSERT_NE(more, nullptr);
    const SceneObject* button = more->findChild("more_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->get<BoxCollider>(), nullptr);
    EXPECT_NE(more->findChild("UICamera"), nullptr);

    press(s, "destroy inhouse");
    EXPECT_EQ(named(s, "housead"), 1);
    EXPECT_EQ(named(s, "housead_more_btn"), 0);
    press(s, "destroy inhouse");
    EXPECT_EQ(named(s, "housead"), 0);
    const std::size_t logLines = s.engine.log().lines().size();
    press(s, "destroy inhouse");  // nothing left to take: nothing happens
    EXPECT_EQ(s.scene().objectCount(), objects);
    EXPECT_EQ(s.engine.log().lines().size(), logLines);
}

TEST(AdTestPanel, TheMoreGamesButtonItMakesOpensTheStore) {
    test::RecordingUrlHandler handler;
    handler.install();
    test::Scenario s("Ad Test", "10 touch 0 down @more_btn\n12 touch 0 up\n", {},
                     test::kGameContent);
    s.run(1);
    press(s, "inHouse / more btn");
    s.run(20);
    s.engine.urlOpener().open("https://x.example/last");
    ASSERT_TRUE(handler.waitForCalls(2, [&] { s.run(1); }));
    EXPECT_EQ(handler.calls(),
              (std::vector<std::vector<std::string>>{{std::string(game::more_games::kStoreLink)},
                                                     {"https://x.example/last"}}));
}

}  // namespace
}  // namespace sw
