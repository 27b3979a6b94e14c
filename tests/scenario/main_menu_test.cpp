// The boot scene and the main menu from the game's own content, pressed through the
// pointer: the boot hands over after three seconds, Play shows the loading panel, clicks,
// starts the aircraft selection loading and calls the host, and the two page buttons call
// theirs, each after its log line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/desktop_host.h"
#include "engine/interaction/screen_point.h"
#include "engine/visual/ui_text.h"
#include "scenario.h"

namespace sw::test {
namespace {

std::vector<std::string> logFrom(const Engine& engine, std::size_t first) {
    std::vector<std::string> lines;
    const auto& all = const_cast<Engine&>(engine).log().lines();
    for (std::size_t i = first; i < all.size(); ++i) lines.push_back(all[i].text);
    return lines;
}

std::string press(const std::string& button) {
    return "10 mouse down @" + button + "\n11 mouse up @" + button + "\n";
}

TEST(MainMenuScene, TheBootSceneOpensTheMenuAfterThreeSeconds) {
    Scenario s("Boot", "", {}, kGameContent);
    ASSERT_TRUE(s.runUntil([&] { return !s.loads().empty(); }, 400));
    EXPECT_EQ(s.loads().front().second, "Main Menu");
    EXPECT_NEAR(static_cast<double>(s.loads().front().first), 180.0, 1.0);
}

TEST(MainMenuScene, EachButtonLogsItsLineThenCallsTheHost) {
    struct Case {
        std::string button;
        std::vector<std::string> failing;
        std::vector<std::string> log;  // from the press on
        bool loadingShown;
    };
    const std::vector<Case> cases = {
        {"Privacy button", {}, {"隐私政策", "Host: YinSi"}, false},
        {"Support button", {}, {"更多精彩联系客服", "Host: KeFu"}, false},
        {"Play button", {"StartGame"}, {"插屏", "Host: StartGame failed"}, true},
    };
    for (const Case& c : cases) {
        Scenario s("Main Menu", press(c.button), {}, kGameContent);
        s.engine.setHost(std::make_unique<DesktopHost>(s.engine.log(), s.engine.urlOpener(),
                                                       DesktopHostSettings{c.failing, {}, {}}));
        s.run(11);
        const std::size_t before = s.engine.log().lines().size();
        s.run(1);  // the release: the aircraft screen opens at the end of the next frame
        std::vector<std::string> log = logFrom(s.engine, before);
        if (!c.failing.empty()) {
            ASSERT_EQ(log.size(), c.log.size() + 1) << c.button;
            EXPECT_NE(log.back().find("Script error in MainMenu"), std::string::npos) << log.back();
            log.pop_back();
        }
        EXPECT_EQ(log, c.log) << c.button;
        EXPECT_EQ(s.find("Loading panel") != nullptr, c.loadingShown) << c.button;
        EXPECT_EQ(s.soundsOf("click"), c.button == "Play button" ? 1 : 0) << c.button;
    }
}

TEST(MainMenuScene, PlayShowsLoadingUntilTheSceneChanges) {
    Scenario s("Main Menu", press("Play button"), {}, kGameContent);
    // The label as each frame left it, read before a load replaces the menu.
    std::vector<std::string> labels;
    s.engine.setPrefsBatchListener([&] {
        if (const SceneObject* label = s.find("Loading label"))
            labels.push_back(label->get<UiText>()->text);
    });
    s.run(14);
    ASSERT_GE(labels.size(), 13u);
    EXPECT_EQ(labels[10], "");
    EXPECT_EQ(labels[12], "加载中......");  // the frame after Play, the menu's last
    EXPECT_EQ(s.scene().name(), "Vehicle Selection");
    EXPECT_EQ(s.loads().front().first, 12u);
    EXPECT_EQ(s.prefs().getInt("start"), 1);
    EXPECT_EQ(s.prefs().getInt("volume"), 1);
}

// A finger held on the boot screen while the menu comes in is not a tap on the menu when
// it lifts over Play; a new tap there is.
TEST(MainMenuScene, AFingerHeldThroughTheLoadDoesNotTapTheNewScreen) {
    const glm::vec2 play = [] {
        Scenario menu("Main Menu", "", {}, kGameContent);
        menu.run(2);
        std::string why;
        return screenPointOfObject(menu.scene(), "Play button", why).value_or(glm::vec2(-1));
    }();
    ASSERT_GE(play.x, 0.0f);
    const std::string at = std::to_string(play.x) + " " + std::to_string(play.y);
    const std::string held = "10 touch 0 down " + at + "\nscene Main Menu\n20 touch 0 up\n";
    Scenario s("Boot", held, {}, kGameContent);
    s.run(240);
    EXPECT_EQ(s.scene().name(), "Main Menu");

    Scenario tapped("Boot", held + "40 touch 0 down " + at + "\n42 touch 0 up\n", {}, kGameContent);
    tapped.run(240);
    EXPECT_EQ(tapped.scene().name(), "Vehicle Selection");
}

}  // namespace
}  // namespace sw::test
