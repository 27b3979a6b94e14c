// The main menu's more-games button, touched through the game's own scene, with the
// engine's URL opener starting a handler of the test's own: the store link opens once for
// a touch that begins on the button, however long it is held; on a desktop without a
// store the web page follows; nothing opens without the UICamera to see the button by.

#include "game/ads/more_games.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenario.h"
#include "support/recording_url_handler.h"

namespace sw::test {
namespace {

using Calls = std::vector<std::vector<std::string>>;

const std::string kStoreLink(game::more_games::kStoreLink);
const std::string kStoreWebPage(game::more_games::kStoreWebPage);
const std::string kHeldOnTheButton = "10 touch 0 down @more_btn\n40 touch 0 up\n";

TEST(MoreGames, ATouchOnTheButtonOpensTheStoreOnceOrItsWebPageWithoutAStore) {
    struct Case {
        std::string what;
        std::string failsFor;  // the handler fails these links, as xdg-open does market ones
        std::string replay;
        std::function<void(Scenario&)> before = {};
        Calls opened = {};
    };
    const auto rename = [](std::string from, std::string to) {
        return [from, to](Scenario& s) { s.find(from)->setName(to); };
    };
    const std::vector<Case> cases = {
        {"held for thirty frames", "", kHeldOnTheButton, {}, {{kStoreLink}}},
        {"no store", "market:", kHeldOnTheButton, {}, {{kStoreLink}, {kStoreWebPage}}},
        {"slid onto the button", "",
         "10 touch 0 down @Support button\n20 touch 0 move @more_btn\n30 touch 0 up\n"},
        {"no UICamera", "", kHeldOnTheButton, rename("UICamera", "Menu Camera")},
        {"a UICamera without a camera", "", kHeldOnTheButton,
         [&](Scenario& s) {
             rename("UICamera", "Menu Camera")(s);
             rename("Title band", "UICamera")(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUrlHandler handler({.failsFor = c.failsFor, .notesOpenFiles = false});
        handler.install();
        Scenario s("Main Menu", c.replay, {}, kGameContent);
        if (c.before) c.before(s);
        s.run(60);
        EXPECT_EQ(s.scene().name(), "Main Menu");
        // A link of the test's own after the button's: once it is in, every handler the
        // button started has been heard of (and any fallback opened behind it).
        ASSERT_TRUE(handler.waitForCalls(c.opened.size(), [&] { s.run(1); }));
        s.engine.urlOpener().open("https://x.example/last");
        ASSERT_TRUE(handler.waitForCalls(c.opened.size() + 1, [&] { s.run(1); }));
        Calls expected = c.opened;
        expected.push_back({"https://x.example/last"});
        EXPECT_EQ(handler.calls(), expected);
    }
}

}  // namespace
}  // namespace sw::test
