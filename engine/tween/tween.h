#pragma once
// The tween package: moves one world coordinate of a scene object to a target value over
// a time along an easing curve, on game time (a paused game holds every tween). Only the
// tweened coordinate is written, each frame, so other scripts may move the others; a new
// tween of the same coordinate of the same object replaces the running one and starts
// from wherever the object is. A tween without looping ends exactly on its value.
//
// Tweens live in a Tweener component that the first call adds to the object, so they end
// with their object and pause while it is switched off. The first step is taken in the
// frame after the call. Typed form:
//
//     tweenCoordinate(dialog, Axis::Y, -1.0f, 1.0f, Ease::OutBack);
//
// and the form the game's scripts use, a hash of optional entries:
//
//     tween(dialog, {.y = -1.0f, .easeType = 27, .loopType = 0, .time = 1.0f});
//     tween(header, {.x = 0.0f, .easeType = "easeOutBack"});

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace sw {

class SceneObject;

enum class Axis { X = 0, Y = 1, Z = 2 };

enum class TweenLoop {
    None = 0,      // stops on the target
    Restart = 1,   // jumps back to the start and runs again
    PingPong = 2,  // runs back and forth
};

std::optional<Axis> axisFromName(std::string_view name);  // "x", "y", "z"

// A curve named in the hash form: an Ease, a name ("easeOutBack") or a legacy id (27).
struct EaseSpec {
    EaseSpec(Ease e) : value(e) {}                            // NOLINT: the hash form converts
    EaseSpec(int legacyId) : value(legacyId) {}               // NOLINT
    EaseSpec(const char* name) : value(std::string(name)) {}  // NOLINT
    EaseSpec(std::string name) : value(std::move(name)) {}    // NOLINT
    std::optional<Ease> resolve() const;
    std::string describe() const;
    std::variant<Ease, int, std::string> value;
};

struct TweenArgs {
    std::optional<float> x{}, y{}, z{};  // the "{}"s keep designated initialisers warning-free
    EaseSpec easeType = Ease::Linear;
    int loopType = 0;   // 0 none, 1 restart, 2 ping-pong
    float time = 1.0f;  // seconds
};

// A time of 0 or less puts the coordinate on its value at once.
void tweenCoordinate(SceneObject& object, Axis axis, float target, float seconds, Ease ease,
                     TweenLoop loop = TweenLoop::None);
// One tween per coordinate given. An unknown curve or loop type is logged and moves
// linearly / without looping. A missing object does nothing.
void tween(SceneObject& object, const TweenArgs& args);
void tween(const ObjectRef& object, const TweenArgs& args);

bool isTweening(const SceneObject& object, Axis axis);
void stopTweens(SceneObject& object);

}  // namespace sw
