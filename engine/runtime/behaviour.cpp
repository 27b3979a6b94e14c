/*
 * Forwards a script's calls to the services behind it and keeps no state of its own. Clock, input,
 * preferences, random numbers and log come from the engine, while routines and timers go to the
 * scheduler of the script's scene. The scheduler calls pass this along, so they are tied to the
 * script that made them.
 */
#include "engine/runtime/behaviour.h"

#include "engine/runtime/engine.h"

namespace sw {

PrefStore& Behaviour::prefs() const {
    return engine().prefs();
}
const GameClock& Behaviour::time() const {
    return engine().clock();
}
GameClock& Behaviour::clock() const {
    return engine().clock();
}
const InputFrame& Behaviour::input() const {
    return engine().input();
}
Random& Behaviour::random() const {
    return engine().random();
}
void Behaviour::log(std::string_view text) const {
    engine().log().write(text);
}

void Behaviour::startRoutine(std::string name, Routine routine) {
    scene().scheduler().start(this, std::move(name), std::move(routine));
}
void Behaviour::stopRoutine(std::string_view name) {
    scene().scheduler().stop(this, name);
}
void Behaviour::stopAllRoutines() {
    scene().scheduler().stopAll(this);
}
bool Behaviour::routineRunning(std::string_view name) const {
    return scene().scheduler().isRunning(this, name);
}

void Behaviour::scheduleRepeating(std::function<void()> call, double first, double every) {
    scene().scheduler().schedule(this, std::move(call), first, every);
}
void Behaviour::scheduleOnce(std::function<void()> call, double delay) {
    // The 0.0 stands in the place of the repeat period that scheduleRepeating() passes.
    scene().scheduler().schedule(this, std::move(call), delay, 0.0);
}
void Behaviour::cancelScheduled() {
    scene().scheduler().cancelScheduled(this);
}

}  // namespace sw
