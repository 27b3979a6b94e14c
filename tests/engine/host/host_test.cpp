/*
 * Checks what a script's call to the host does to the log, to the handler that made it and to the
 * rest of the frame, for calls that succeed, fail or are answered. runWith builds an engine with a
 * DesktopHost, runs a scene with a Caller and a Bystander for three frames, and returns the steps
 * and the log. Both scripts append to one list, so its order is the order in which things ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/desktop_host.h"
#include "support/test_engine.h"

namespace sw {
namespace {

using Steps = std::vector<std::string>;

// A handler with steps around a host call, the way the game's call sites are written.
class Caller : public Behaviour {
  public:
    explicit Caller(Steps* steps = nullptr, std::string method = {})
        : steps(steps), method(std::move(method)) {}
    Steps* steps;
    std::string method;
    // Chooses where the host call is made: in onFrame on frame 0, or in a routine started by
    // onStart.
    bool routine = false;

    void onStart() override {
        if (routine) startRoutine("later", later());
    }
    void onFrame() override {
        if (routine || time().frame() != 0) return;
        steps->push_back("before " + method);
        engine().host().call(method);
        // Reached only if the call returns normally; when this step is missing, the failure has
        // ended the handler.
        steps->push_back("after " + method);
    }
    void AddCoinMethod() { steps->push_back("message AddCoinMethod"); }
    static void describe(Fields<Caller>& f) {
        // Gives the method the name by which a host answer asks for it.
        f.operation("AddCoinMethod", &Caller::AddCoinMethod);
    }

  private:
    Routine later() {
        // Puts the call on frame 1, in the resumed part of the routine rather than inside onStart.
        co_await nextFrame();
        steps->push_back("routine before");
        engine().host().call(method);
        steps->push_back("routine after");
    }
};

// Leaves one step on each of frames 0 and 1, to show that other scripts still run after the Caller
// has failed.
class Bystander : public Behaviour {
  public:
    explicit Bystander(Steps* steps) : steps(steps) {}
    Steps* steps;
    void onFrame() override {
        if (time().frame() < 2) steps->push_back("bystander");
    }
};

struct Outcome {
    Steps steps;
    std::vector<std::string> log;
};

Outcome runWith(DesktopHostSettings settings, std::string method, bool routine = false) {
    ComponentRegistry::global().add<Caller>("Caller");
    // Declared before the engine so that it outlives it: the scripts keep a pointer to its steps.
    Outcome run;
    Engine engine;
    engine.setHost(
        std::make_unique<DesktopHost>(engine.log(), engine.urlOpener(), std::move(settings)));
    test::addScene(engine, "Level", [&](Scene& s) {
        auto& caller = s.createObject("Caller").add<Caller>(&run.steps, method);
        // Set while the scene is being built, before onStart reads it.
        caller.routine = routine;
        s.createObject("Other").add<Bystander>(&run.steps);
    });
    // An EXPECT, since gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(engine.loadSceneNow("Level"));
    test::runFrames(engine, 3);
    for (const LogLine& line : engine.log().lines()) run.log.push_back(line.text);
    return run;
}

TEST(Host, ACallIsLoggedAndTheHandlerGoesOn) {
    const Outcome run = runWith({}, "StartGame");
    EXPECT_EQ(run.steps, (Steps{"before StartGame", "after StartGame", "bystander", "bystander"}));
    EXPECT_EQ(run.log, (std::vector<std::string>{"Host: StartGame"}));
}

TEST(Host, AFailingCallEndsItsHandlerAndTheFrameGoesOn) {
    const Outcome run =
        runWith({.failingCalls = {"OnPauseCha"}, .answers = {}, .pages = {}}, "OnPauseCha");
    EXPECT_EQ(run.steps, (Steps{"before OnPauseCha", "bystander", "bystander"}));
    ASSERT_EQ(run.log.size(), 2u);
    EXPECT_EQ(run.log[0], "Host: OnPauseCha failed");
    // rfind with position 0 matches only at the very start, so this asks whether the line begins
    // with the text; what follows the colon is left open.
    EXPECT_EQ(run.log[1].rfind("Script error in Caller on 'Caller': ", 0), 0u) << run.log[1];
}

TEST(Host, AFailingCallInARoutineEndsTheRoutineOnly) {
    const Outcome run =
        runWith({.failingCalls = {"KeFu"}, .answers = {}, .pages = {}}, "KeFu", true);
    // Frame 1: the frame hooks, then the routine; frame 2 carries on without it.
    EXPECT_EQ(run.steps, (Steps{"bystander", "bystander", "routine before"}));
    EXPECT_EQ(run.log.back().rfind("Script error in Caller on 'Caller'", 0), 0u);
}

TEST(Host, AnAnswerReachesItsObjectAtTheStartOfTheNextFrame) {
    DesktopHostSettings settings;
    // One call with two answers: the one for a missing object is only logged and does not hold up
    // the other.
    settings.answers = {{"AddCoin", {"Caller", "AddCoinMethod"}},
                        {"AddCoin", {"Nobody", "AddCoinMethod"}}};
    const Outcome run = runWith(settings, "AddCoin");
    EXPECT_EQ(run.steps, (Steps{"before AddCoin", "after AddCoin", "bystander",
                                "message AddCoinMethod", "bystander"}));
    EXPECT_EQ(run.log.back(), "Host: no object named 'Nobody' for AddCoinMethod");
}

}  // namespace
}  // namespace sw
