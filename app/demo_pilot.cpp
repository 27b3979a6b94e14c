/*
 * Plays the game screen by screen through an input feed. Each frame the feed compares the live
 * scene's name with the last one seen; a new name selects a plan from the table and parses its
 * script, which that call and later ones replay. The level pilot gets its turn after the script.
 * An error or the return to the main menu ends the run, after which the feed does nothing.
 */
#include "app/demo_pilot.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/interaction/screen_point.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::app {

namespace {

struct ScreenPlan {
    std::string_view scene;
    std::string_view note;    // what the summary line says the pilot did
    std::string_view script;  // a replay, frames counted from the screen's first frame
};

// Taps are a finger down on an object and up a few frames later, as a player's are.
constexpr ScreenPlan kPlans[] = {
    {"Boot", "waited for the splash", ""},
    {"Main Menu", "tapped Play",
     "30 touch 0 down @Play button\n"
     "33 touch 0 up\n"},
    {"Vehicle Selection", "chose the first aircraft",
     "70 touch 0 down @Select\n"
     "73 touch 0 up\n"},
    {"Vehicle Selection 1", "chose the gunship missions",
     "70 touch 0 down @Select\n"
     "73 touch 0 up\n"},
    {"Level Selection 1", "chose level 1",
     "40 touch 0 down @Level 1\n"
     "43 touch 0 up\n"},
    {"Level1", "skipped the briefing, took off and flew at the targets until the last one fell",
     ""},
    {"Game Over", "read the results and tapped the main menu",
     "90 touch 0 down @Main Menu\n"
     "93 touch 0 up\n"},
};

// Names must match exactly; null makes openScreen stop the run with an error.
const ScreenPlan* planFor(std::string_view scene) {
    for (const ScreenPlan& p : kPlans)
        if (p.scene == scene) return &p;
    return nullptr;
}

}  // namespace

void DemoPilot::attach(Engine& engine) {
    engine.addInputFeed(
        [this, &engine](std::uint64_t frame, InputTracker& input) { feed(engine, frame, input); });
}

void DemoPilot::report(const Engine& engine, const std::string& text) const {
    // Frames count as sixtieths of a second, so frame 90 prints as 1.5.
    const double seconds = static_cast<double>(engine.clock().frame()) / 60.0;
    fmt::print(out_, "demo {:.1f} {}\n", seconds, text);
}

void DemoPilot::openScreen(Engine& engine, const Scene& scene, std::uint64_t frame) {
    screen_ = scene.name();
    screenStart_ = frame;
    plan_.reset();
    // The main menu opens at both ends of the road. flown_ is set only once the results screen
    // opens, so the first visit falls through to the plan that taps Play.
    if (screen_ == game::scenes::kMainMenu && flown_) {
        report(engine, fmt::format("{}: back from the mission with {} coins", screen_,
                                   engine.prefs().getInt(game::keys::kTotalEarning)));
        done_ = true;
        return;
    }
    const ScreenPlan* plan = planFor(screen_);
    if (!plan) {
        error_ = fmt::format("no plan for the screen '{}'", screen_);
        return;
    }
    if (screen_ == game::scenes::kGameOver) flown_ = true;
    ReplayParseResult parsed = parseReplay(plan->script, screen_);
    if (!parsed.ok()) {
        error_ = parsed.error;
        return;
    }
    plan_.emplace(std::move(parsed.script));
    report(engine, fmt::format("{}: {}", screen_, plan->note));
}

void DemoPilot::feed(Engine& engine, std::uint64_t frame, InputTracker& input) {
    if (done()) return;
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene->name() != screen_) openScreen(engine, *scene, frame);
    if (done() || !plan_) return;
    // Built anew each call because it holds the scene pointer, which changes with the scene.
    const ReplayResolver resolve = [scene](const std::string& name, std::string& error) {
        return screenPointOfObject(*scene, name, error);
    };
    std::string error;
    // The script's clock starts at the screen's first frame: if the screen opened at frame 200, an
    // event at 30 is due at 230.
    if (!plan_->apply(frame - screenStart_, input, resolve, error)) error_ = error;
    // Levels have no script: the level pilot flies them (and leaves menus alone).
    levelPilot_.fly(engine, *scene, input);
    // The limit itself passes: 3600 frames give 60.0, and 3601 set the error.
    if (static_cast<double>(frame - screenStart_) / 60.0 > kStuckSeconds)
        error_ = fmt::format("stuck on '{}' for {:.0f} s", screen_, kStuckSeconds);
}

int demoStatus(const DemoPilot& pilot, std::FILE* err) {
    // The error is tested first because done() is also true after one.
    if (!pilot.error().empty()) {
        fmt::print(err, "strikewing: demo: {}\n", pilot.error());
        return 1;
    }
    if (!pilot.done()) {
        fmt::print(err, "strikewing: demo: the road did not end in time\n");
        return 1;
    }
    return 0;
}

}  // namespace sw::app
