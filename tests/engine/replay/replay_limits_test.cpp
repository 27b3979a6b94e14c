#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/replay/replay.h"

namespace sw {
namespace {

// A script at the edges of what a run can play: each is refused while loading, refused
// at the event that cannot be played, or plays to its end.
struct LimitCase {
    std::string text;
    std::string parseError;  // empty: the script loads
    std::string playError;   // empty: every event plays
};

const LimitCase kLimitCases[] = {
    // Frame numbers stop where --frames does, so no script waits for ever or wraps.
    {"100000000 key escape", "", ""},
    {"000000000100000000 key escape", "", ""},
    {"100000001 key escape", "limits.replay:1: frame '100000001' is too large (at most 100000000)",
     ""},
    {"0 key w\n1000000000000 key escape",
     "limits.replay:2: frame '1000000000000' is too large (at most 100000000)", ""},
    {"18446744073709551615 key escape",
     "limits.replay:1: frame '18446744073709551615' is too large (at most 100000000)", ""},
    {"18446744073709551616 key escape",
     "limits.replay:1: frame '18446744073709551616' is too large (at most 100000000)", ""},
    {"scene Game Over\n100000001 touch 0 up",
     "limits.replay:2: frame '100000001' is too large (at most 100000000)", ""},
    // Coordinates, movements and tilts stay within a million of 0, and a drag that would
    // carry a finger past that, or to infinity, is refused as a number past it is.
    {"0 touch 0 down 1 inf", "limits.replay:1: bad y coordinate 'inf'", ""},
    {"0 touch 0 drag nan 1", "limits.replay:1: bad x movement 'nan'", ""},
    {"0 touch 0 down -1000000 1000000.0", "", ""},
    {"0 touch 0 down 1000000.1 0",
     "limits.replay:1: x coordinate '1000000.1' is out of range (at most 1000000 either way)", ""},
    {"0 mouse move 0 -3e38",
     "limits.replay:1: y coordinate '-3e38' is out of range (at most 1000000 either way)", ""},
    {"0 touch 0 drag 3e38 0",
     "limits.replay:1: x movement '3e38' is out of range (at most 1000000 either way)", ""},
    {"0 tilt 0 0 -1e7",
     "limits.replay:1: tilt value '-1e7' is out of range (at most 1000000 either way)", ""},
    {"0 touch 0 down 999999 5\n1 touch 0 drag 1 0\n2 touch 0 drag 1 0", "",
     "limits.replay:3: touch drag takes finger 0 out of range (at most 1000000 either way)"},
    {"0 touch 7 down 5 -900000\n0 touch 7 drag 0 -100000\n1 touch 7 drag 0 -1e6", "",
     "limits.replay:3: touch drag takes finger 7 out of range (at most 1000000 either way)"},
    {"0 touch 0 down 1e6 5\n1 touch 0 drag -1e6 0\n2 touch 0 drag -1e6 0\n3 touch 0 drag 1e6 0", "",
     ""},
    {"0 touch 0 drag 1e6 1e6\n0 touch 0 drag 1e6 1e6", "", ""},  // no finger down: no move
    // Control bytes are escaped, whether the loader or the player finds the fault.
    {"0 key \x1b[2J",
     "limits.replay:1: unknown key '\\x1b[2J' (expected escape, up, down, "
     "left, right, w, s or space)",
     ""},
    {"0 mouse down @Play\x1b[2J\x07 button", "",
     "limits.replay:1: cannot place @Play\\x1b[2J\\x07 button: no object named "
     "'Play\\x1b[2J\\x07 button'"},
};

// Plays each frame that has events, in order, against a scene with no objects to name;
// the fingers never stand out of range.
std::string playToTheEnd(const ReplayScript& script) {
    const ReplayResolver emptyScene = [](const std::string& name, std::string& why) {
        why = "no object named '" + name + "'";
        return std::optional<glm::vec2>();
    };
    ReplayPlayer player(script);
    InputTracker input;
    std::string error;
    for (const ReplayEvent& e : script.events) {
        if (!player.apply(e.frame, input, emptyScene, error)) return error;
        for (const Touch& t : input.beginFrame().touches)
            EXPECT_TRUE(std::fabs(t.position.x) <= kReplayMaxMagnitude &&
                        std::fabs(t.position.y) <= kReplayMaxMagnitude)
                << e.line;
    }
    EXPECT_TRUE(player.finished());
    return error;
}

TEST(ReplayLimits, EachScriptLoadsAndPlaysOrStopsWithItsLine) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.text);
        const ReplayParseResult parsed = parseReplay(c.text, "limits.replay");
        EXPECT_EQ(parsed.error, c.parseError);
        if (!parsed.ok() || !c.parseError.empty()) continue;
        EXPECT_EQ(playToTheEnd(parsed.script), c.playError);
    }
}

}  // namespace
}  // namespace sw
