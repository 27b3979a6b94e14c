// libFuzzer target for replay scripts: any bytes as a script, parsed, then played to its end
// the way a run plays it (each scene section opened once the events before it have played)
// against a scene where some names can be placed and others cannot. Whatever the input,
// nothing crashes, leaks or trips a sanitizer; every error is one line naming the file,
// with no control bytes; no finger or mouse ever stands out of range; and a script that
// loads either plays every event or stops at one with its line.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/replay.h"

namespace {

using sw::InputTracker;
using sw::ReplayPlayer;
using sw::ReplayResolver;
using sw::ReplayScript;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

void checkErrorLine(const std::string& error) {
    if (error.rfind("fuzz.replay:", 0) != 0) fail("an error that does not name the file", error);
    for (const char c : error) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) fail("an error with a control byte", error);
    }
}

// NaN is out of range too: it fails every comparison.
bool inRange(glm::vec2 p, float limit = sw::kReplayMaxMagnitude) {
    return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit;
}

// Names of an even length are on the screen, far out for long names; the others are not,
// and the reason repeats the name as the real lookup does.
const ReplayResolver kScene = [](const std::string& name, std::string& why) {
    if (name.size() % 2 == 0)
        return std::optional<glm::vec2>(glm::vec2(static_cast<float>(name.size()) * 100.0f, 5));
    why = "no active object named '" + name + "'";
    return std::optional<glm::vec2>();
};

void play(const ReplayScript& script) {
    ReplayPlayer player(script);
    InputTracker input;
    std::uint64_t now = 0;
    std::uint64_t sectionStart = 0;
    std::size_t opened = 0;
    for (const sw::ReplayEvent& e : script.events) {
        for (; opened < e.section; ++opened) {
            // Another scene opening first must not begin the section.
            player.sceneOpened(script.scenes[opened] + " (not it)", ++now);
            player.sceneOpened(script.scenes[opened], ++now);
            sectionStart = now;
        }
        now = std::max(now, sectionStart + e.frame);
        std::string error;
        if (!player.apply(now, input, kScene, error)) {
            checkErrorLine(error);
            return;
        }
        const sw::InputFrame& frame = input.beginFrame();
        for (const sw::Touch& t : frame.touches)
            if (!inRange(t.position) || !inRange(t.delta, 2 * sw::kReplayMaxMagnitude))
                fail("a finger out of range", std::to_string(e.line));
        if (!inRange(frame.pointer.position))
            fail("the pointer out of range", std::to_string(e.line));
    }
    if (!player.finished()) fail("events left unplayed", script.fileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sw::ReplayParseResult parsed = sw::parseReplay(text, "fuzz.replay");
    if (!parsed.ok()) {
        checkErrorLine(parsed.error);
        return 0;
    }
    play(parsed.script);
    return 0;
}
