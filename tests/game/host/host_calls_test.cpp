/*
 * Runs the coin offers and the results advert against a DesktopHost and checks the log and the
 * stored balance. desktopHost() describes the host, and HostScene installs it and loads the
 * receiver's scene. An offer made through the receiver logs and calls the host at once, but the
 * answering grant is a message that waits for the next frame, so a test has to run one before the
 * balance can move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/desktop_host.h"
#include "game/host/Chaping.h"
#include "host_scene.h"

namespace sw::game {
namespace {

using Lines = std::vector<std::string>;

// A desktop host that fails `failing` and answers each coin offer with a grant, the way
// the desktop game runs with --host-coins.
HostScene::MakeHost desktopHost(std::vector<std::string> failing = {}) {
    // The returned function outlives this call's parameter, so it keeps the list itself and copies
    // it into the settings on each run.
    return [failing = std::move(failing)](Engine& engine) {
        DesktopHostSettings settings;
        settings.failingCalls = failing;
        const HostMessage grant{std::string(host::kCoinReceiver),
                                std::string(host::kAddCoinMethod)};
        settings.answers = {{"AddCoin", grant}, {"AddCoin2", grant}};
        return std::make_unique<DesktopHost>(engine.log(), engine.urlOpener(), settings);
    };
}

TEST(HostCalls, CoinOffersLogFirstAndTheGrantArrivesNextFrame) {
    struct Case {
        void (addQian::*offer)();
        std::vector<std::string> failing;
        Lines log;
        int balance;
    };
    // A grant adds 500 to the scene's 1000. A failing offer still logs both lines but brings no
    // grant, so its balance stays at 1000.
    const Case cases[] = {
        {&addQian::AddCoin, {}, {"加钱", "Host: AddCoin"}, 1500},
        {&addQian::AddCoin2, {}, {"加钱", "Host: AddCoin2"}, 1500},
        {&addQian::AddCoin, {"AddCoin"}, {"加钱", "Host: AddCoin failed"}, 1000},
    };
    for (const Case& c : cases) {
        HostScene scene(desktopHost(c.failing));
        // Called straight from the test, an offer lets the HostError out to its caller.
        if (c.failing.empty())
            (scene.receiver().*c.offer)();
        else
            EXPECT_THROW((scene.receiver().*c.offer)(), HostError);
        EXPECT_EQ(scene.engine.prefs().getInt(keys::kTotalEarning), 1000)
            << "not before the host answers";
        test::runFrames(scene.engine, 1);
        EXPECT_EQ(scene.log(), c.log);
        EXPECT_EQ(scene.engine.prefs().getInt(keys::kTotalEarning), c.balance);
    }
}

TEST(HostCalls, TheGrantAddsFiveHundredToAMissingBalance) {
    HostScene scene(desktopHost());
    scene.engine.prefs().setInt(keys::kTotalEarning, 0);
    SceneObject& receiver = *scene.engine.scene()->find(host::kCoinReceiver);
    scene.engine.scene()->sendMessage(receiver, "AddCoinMethod");
    // A message name the receiver does not handle must change nothing: the total stays 0 + 500,
    // not 1000.
    scene.engine.scene()->sendMessage(receiver, "SomethingElse");
    EXPECT_EQ(scene.engine.prefs().getInt(keys::kTotalEarning), 500);
}

TEST(HostCalls, TheResultsAdvertIsAskedForWhenItsObjectIsMade) {
    for (const bool fails : {false, true}) {
        HostScene scene(desktopHost(fails ? std::vector<std::string>{"GameOverCha"}
                                          : std::vector<std::string>{}));
        Scene& s = *scene.engine.scene();
        // No frame is run before the log is read, so the advert has to be asked for while the
        // component is being added.
        s.createObject("Advert").add<Chaping>();
        const Lines log = scene.log();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "结束插屏");
        EXPECT_EQ(log[1], fails ? "Host: GameOverCha failed" : "Host: GameOverCha");
        if (fails) {
            // The scene catches the error and logs it with the object's name, so it never reaches
            // this test.
            EXPECT_NE(log.back().find("on 'Advert': the host's GameOverCha failed"),
                      std::string::npos)
                << log.back();
        }
        EXPECT_NE(s.find("Advert"), nullptr) << "the object stays";
    }
}

}  // namespace
}  // namespace sw::game
