/*
 * Loads a replay script and plays it into an engine through an input feed callback. Each call
 * first tells the player of a newly opened scene, then applies that frame's events. Once an error
 * text is set, later calls do nothing.
 */
#include "app/replay_feed.h"

#include <fmt/format.h>

#include "engine/interaction/screen_point.h"
#include "engine/runtime/engine.h"

namespace sw::app {

std::unique_ptr<ReplayFeed> ReplayFeed::open(const std::string& path, std::FILE* err) {
    ReplayParseResult parsed = loadReplay(path);
    if (!parsed.ok()) {
        fmt::print(err, "strikewing: {}\n", parsed.error);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ReplayFeed>(new ReplayFeed(std::move(parsed.script)));
}

void ReplayFeed::attach(Engine& engine) {
    engine.addInputFeed([this, &engine](std::uint64_t frame, InputTracker& input) {
        if (failed()) return;
        // Compares serials, not names, so a scene loaded again under the same name can still be
        // noticed.
        if (Scene* scene = engine.scene(); scene && scene->serial() != sceneSerial_) {
            sceneSerial_ = scene->serial();
            player_.sceneOpened(scene->name(), frame);
        }
        const ReplayResolver resolve = [&engine](const std::string& name, std::string& error) {
            return screenPointOfObject(*engine.scene(), name, error);
        };
        player_.apply(frame, input, resolve, error_);
    });
}

}  // namespace sw::app
