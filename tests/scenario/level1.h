#pragma once
// Level1 from the game's own content folder, run through the scenario harness.

#include <string>

#include "game/state/keys.h"
#include "scenario.h"

namespace sw::test {

inline constexpr const char* kLevel1 = "Level1";
// Taps the briefing's skip button: the briefing hands over in frame 3 and the HUD, the
// chosen aircraft and the chase camera start in frame 4.
inline constexpr const char* kSkipBriefing = "2 touch 0 down @skip-01\n3 touch 0 up\n";

inline Scenario::Setup vehicle(int v) {
    return [v](PrefStore& p) { p.setInt(game::keys::kVehicle, v); };
}

inline Scenario level1(const std::string& replay, Scenario::Setup setup = {}) {
    return Scenario(kLevel1, replay, std::move(setup), kGameContent);
}

}  // namespace sw::test
