#pragma once
// The base of the game's behaviour scripts: a component with easy reach of the engine's
// services, timed routines by name and repeating timers. Scripts list their fields for
// scene files with describe() (engine/core/registry.h).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace sw {

class GameClock;
class Log;
class PrefStore;
class Random;
struct InputFrame;

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;

    PrefStore& prefs() const;
    const GameClock& time() const;
    GameClock& clock() const;
    const InputFrame& input() const;
    Random& random() const;
    void log(std::string_view text) const;

    // Runs the routine up to its first wait now; it ends when stopped by name, when the
    // object is switched off or removed, or when it returns.
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool routineRunning(std::string_view name) const;

    // First call after `first` seconds of game time, then every `every` seconds.
    void scheduleRepeating(std::function<void()> call, double first, double every);
    void scheduleOnce(std::function<void()> call, double delay);
    // Cancels every scheduled call of this script.
    void cancelScheduled();
};

}  // namespace sw
