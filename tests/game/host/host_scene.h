/*
 * Gives each host test a loaded engine whose calls go to the host under test. The constructor
 * registers the components, installs the host, loads the scene and stores the balance last; tests
 * then act through receiver() and read the outcome with balance() and log().
 */
#pragma once
// The host tests' scene: the coin receiver (the object carrying addQian) on the host the
// test makes, with a balance of 1000.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host.h"
#include "game/host/addQian.h"
#include "game/host/host_call.h"
#include "game/register_components.h"
#include "game/state/keys.h"
#include "support/test_engine.h"

namespace sw::game {

struct HostScene {
    using MakeHost = std::function<std::unique_ptr<Host>(Engine&)>;

    Engine engine;
    explicit HostScene(const MakeHost& makeHost) {
        registerGameComponents(ComponentRegistry::global());
        // Installed before the scene loads, so that components have this host from their first
        // handler on.
        engine.setHost(makeHost(engine));
        test::addScene(engine, "Shop", [](Scene& s) {
            s.createObject(std::string(host::kCoinReceiver)).add<addQian>();
        });
        EXPECT_TRUE(engine.loadSceneNow("Shop"));
        engine.prefs().setInt(keys::kTotalEarning, 1000);
    }
    // Needs the receiver to be in the current scene, as neither lookup is checked for null.
    addQian& receiver() { return *engine.scene()->find(host::kCoinReceiver)->get<addQian>(); }
    int balance() { return engine.prefs().getInt(keys::kTotalEarning); }
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (const LogLine& l : const_cast<Engine&>(engine).log().lines()) lines.push_back(l.text);
        return lines;
    }
};

}  // namespace sw::game
