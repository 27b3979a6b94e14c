// The frame order of engine.h, seen from the outside: every kind of hook of a small
// scene appends its name to one trace, and the whole trace of a few frames is compared
// with the order written at the top of engine.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/contact.h"
#include "engine/gui/recording_gui.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace sw {
namespace {

using Trace = std::vector<std::string>;

// Frames one physics step long, so each frame runs the physics hook once.
constexpr double kStep = GameClock::kPhysicsStep;
constexpr std::uint64_t kContactFrame = 1;
constexpr std::uint64_t kLeavingFrame = 2;

// Knows the hooks of the frame: moves into the wall in the physics step of frame
// kContactFrame (a real Bullet contact begins in that step), runs a routine and a
// repeating timer, and in frame kLeavingFrame removes "doomed", writes a preference and
// asks for the next scene.
class Probe : public Behaviour {
  public:
    explicit Probe(Trace* trace) : trace(trace) {}
    Trace* trace;

    void onStart() override {
        trace->push_back("start");
        startRoutine("beat", beat());
        scheduleRepeating([this] { trace->push_back("timer"); }, 0.0, kStep);
    }
    void onPhysicsStep() override {
        trace->push_back("physics");
        // Not in frame 0: there the world is still taking the scene's first placements.
        if (time().frame() == kContactFrame) object().setPosition({-1.2f, 0.0f, 0.0f});
    }
    void onContact(const Contact& contact) override {
        trace->push_back("contact " + contact.other->name());
    }
    void onFrame() override {
        trace->push_back("frame");
        if (time().frame() != kLeavingFrame) return;
        scene().remove(*scene().find("doomed"));
        prefs().setInt("Visits", 1);
        engine().loadScene("Second");
        trace->push_back("frame goes on after the load request");
    }
    void onAfterFrame() override { trace->push_back("after"); }
    void onGuiPass() override {
        trace->push_back("gui");
        engine().gui().label({0.0f, 0.0f, 100.0f, 20.0f}, "probe");
    }
    void onRemove() override { trace->push_back("remove probe"); }

  private:
    Routine beat() {
        for (;;) {
            co_await nextFrame();
            trace->push_back("routine");
        }
    }
};

class Named : public Behaviour {
  public:
    Named(Trace* trace, std::string name) : trace(trace), name(std::move(name)) {}
    Trace* trace;
    std::string name;
    void onCreate() override { trace->push_back("create " + name); }
    void onStart() override { trace->push_back("start " + name); }
    void onRemove() override { trace->push_back("remove " + name); }
};

TEST(FrameOrder, EveryKindOfHookRunsInTheDocumentedOrder) {
    Trace trace;  // outlives the engine, whose teardown still records
    Engine engine;
    test::addScene(engine, "First", [&](Scene& s) {
        s.createObject("wall").add<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        SceneObject& probe = s.createObject("probe");
        probe.setLocalPosition({-5.0f, 0.0f, 0.0f});
        probe.add<BoxCollider>();
        probe.add<Probe>(&trace);
        s.createObject("doomed").add<Named>(&trace, "doomed");
    });
    test::addScene(engine, "Second",
                   [&](Scene& s) { s.createObject("arrival").add<Named>(&trace, "arrival"); });
    ASSERT_TRUE(engine.loadSceneNow("First"));

    engine.addInputFeed([&](std::uint64_t frame, InputTracker&) {
        trace.push_back("input " + std::to_string(frame));
    });
    engine.setPrefsBatchListener([&] { trace.push_back("prefs batch"); });
    engine.setSceneLoadedListener([&](const Scene& s) { trace.push_back("scene " + s.name()); });
    engine.addFramePass([&](Scene& s) { trace.push_back("pass " + s.name()); });
    trace.clear();  // the creation hooks of the load, which are not the frame's

    test::runFrames(engine, 4, kStep);

    const Trace expected{// frame 0: the start hook comes first; the routine waits for a later frame
                         "input 0", "start", "start doomed", "physics", "frame", "timer", "after",
                         "pass First", "gui", "prefs batch",
                         // frame 1: the move into the wall is told once the world has stepped
                         "input 1", "physics", "contact wall", "frame", "routine", "timer", "after",
                         "pass First", "gui", "prefs batch",
                         // frame 2: still touching, so no second contact; the load request
                         // lets the frame finish: removals, the batch, then the old scene goes
                         // and the new one comes
                         "input 2", "physics", "frame", "frame goes on after the load request",
                         "routine", "timer", "after", "pass First", "gui", "remove doomed",
                         "prefs batch", "remove probe", "create arrival", "scene Second",
                         // frame 3, in the new scene
                         "input 3", "start arrival", "pass Second", "prefs batch"};
    EXPECT_EQ(trace, expected);
    // The GUI hooks drew against the engine's recording GUI (the last pass is Second's,
    // which draws nothing).
    EXPECT_EQ(engine.recordingGui().passCount(), 4u);
}

}  // namespace
}  // namespace sw
