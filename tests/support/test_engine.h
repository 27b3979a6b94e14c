#pragma once
// Helpers shared by the engine and game tests: an engine with code-built scenes, run at
// the headless frame time.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"

namespace sw::test {

constexpr double kFrame = 1.0 / 60.0;

inline void addScene(Engine& engine, std::string name, std::function<void(Scene&)> build) {
    engine.scenes().add(std::move(name), [build = std::move(build)] {
        return PreparedScene{build, {}};
    });
}

inline void runFrames(Engine& engine, int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.runFrame(dt);
}

// Appends "<name>:<hook>" for each hook it receives, so tests can read the order.
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>* events, std::string name)
        : events(events), name(std::move(name)) {}
    std::vector<std::string>* events;
    std::string name;
    std::function<void(Recorder&)> onFrameDo;

    void note(const char* hook) { events->push_back(name + ":" + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        note("frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onAfterFrame() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onRemove() override { note("remove"); }
};

}  // namespace sw::test
