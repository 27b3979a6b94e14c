#pragma once
// The two shop screens from the game's own content, run through the scenario harness:
// taps and flicks as replay lines, the host's calls in the log.

#include <memory>
#include <string>
#include <vector>

#include "engine/host/desktop_host.h"
#include "game/state/keys.h"
#include "scenario.h"

namespace sw::test {

inline constexpr const char* kAircraftScreen = "Vehicle Selection";
inline constexpr const char* kMissionScreen = "Vehicle Selection 1";

// The pointer pressed on a named object in one frame and released the next.
inline std::string tap(int frame, const std::string& name) {
    return std::to_string(frame) + " mouse down @" + name + "\n" + std::to_string(frame + 1) +
           " mouse up @" + name + "\n";
}
// `count` taps on a name, two frames apart from `frame` on.
inline std::string taps(int frame, const std::string& name, int count) {
    std::string r;
    for (int k = 0; k < count; ++k) r += tap(frame + 2 * k, name);
    return r;
}
// Finger 1 down at (x, y), then moved by `settle` and then by `last` pixels across, lifted.
inline std::string flick(int frame, float x, float y, float settle, float last) {
    auto f = [&](int k) { return std::to_string(frame + k); };
    return f(0) + " touch 1 down " + std::to_string(x) + " " + std::to_string(y) + "\n" + f(1) +
           " touch 1 drag " + std::to_string(settle) + " 0\n" + f(2) + " touch 1 drag " +
           std::to_string(last) + " 0\n" + f(3) + " touch 1 up\n";
}

inline Scenario::Setup balance(int coins, std::vector<std::string_view> owned = {}) {
    return [coins, owned](PrefStore& p) {
        p.setInt(game::keys::kTotalEarning, coins);
        for (std::string_view key : owned) p.setInt(key, 1);
    };
}

inline Scenario::Setup none() {
    return [](PrefStore&) {};
}

// A desktop host that fails the named calls, as with --host-fail.
inline void failCalls(Scenario& s, std::vector<std::string> failing) {
    DesktopHostSettings settings;
    settings.failingCalls = std::move(failing);
    s.engine.setHost(std::make_unique<DesktopHost>(s.engine.log(), s.engine.urlOpener(), settings));
}

inline std::vector<std::string> logLines(Scenario& s) {
    std::vector<std::string> out;
    for (const LogLine& l : s.engine.log().lines()) out.push_back(l.text);
    return out;
}

// The log without the mission screen's per-frame index lines and the engine's scene lines.
inline std::vector<std::string> notes(Scenario& s) {
    std::vector<std::string> out;
    for (const std::string& l : logLines(s))
        if ((l.empty() || l.find_first_not_of("0123456789") != std::string::npos) &&
            l.rfind("Scene '", 0) != 0)
            out.push_back(l);
    return out;
}

// The screen asked for the scene: loaded, or refused because the list lacks it.
inline bool requested(Scenario& s, const std::string& scene) {
    for (const auto& [frame, name] : s.loads())
        if (name == scene) return true;
    for (const std::string& l : logLines(s))
        if (l.find("Scene '" + scene + "'") != std::string::npos) return true;
    return false;
}

inline bool shown(Scenario& s, const std::string& name) {
    const SceneObject* o = s.find(name);
    return o && o->activeInHierarchy();
}

}  // namespace sw::test
