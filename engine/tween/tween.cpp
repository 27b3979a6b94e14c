/*
 * The calls scripts use to start, query and stop tweens. The hash form resolves its curve and loop
 * type, then makes one typed call per coordinate given; the typed call hands the work to the
 * object's Tweener, which moves the object frame by frame.
 */
#include "engine/tween/tween.h"

#include <fmt/format.h>

#include "engine/runtime/engine.h"
#include "engine/tween/tweener.h"

namespace sw {

std::optional<Axis> axisFromName(std::string_view name) {
    if (name == "x") return Axis::X;
    if (name == "y") return Axis::Y;
    if (name == "z") return Axis::Z;
    return std::nullopt;
}

// The variant's type decides how it is read: an Ease passes straight through, a number or a name
// is looked up and may be unknown.
std::optional<Ease> EaseSpec::resolve() const {
    if (const Ease* e = std::get_if<Ease>(&value)) return *e;
    if (const int* id = std::get_if<int>(&value)) return easeFromLegacyId(*id);
    return easeFromName(std::get<std::string>(value));
}

// Text for the log: names are quoted, so the name '27' can be told from the id 27.
std::string EaseSpec::describe() const {
    if (const int* id = std::get_if<int>(&value)) return std::to_string(*id);
    if (const std::string* name = std::get_if<std::string>(&value)) return "'" + *name + "'";
    return std::to_string(static_cast<int>(std::get<Ease>(value)));
}

void tweenCoordinate(SceneObject& object, Axis axis, float target, float seconds, Ease ease,
                     TweenLoop loop) {
    Tweener* tweener = object.get<Tweener>();
    // Added on first use; later tweens of the object share the same component.
    if (!tweener) tweener = &object.add<Tweener>();
    tweener->start(axis, target, seconds, ease, loop);
}

void tween(SceneObject& object, const TweenArgs& args) {
    std::optional<Ease> ease = args.easeType.resolve();
    if (!ease) {
        object.scene().engine().log().write(
            fmt::format("tween of '{}': unknown easeType {}, moving linearly", object.name(),
                        args.easeType.describe()));
        ease = Ease::Linear;
    }
    TweenLoop loop = TweenLoop::None;
    // Checked before the cast, since the enum covers only 0 to 2.
    if (args.loopType >= 0 && args.loopType <= 2) {
        loop = static_cast<TweenLoop>(args.loopType);
    } else {
        object.scene().engine().log().write(fmt::format(
            "tween of '{}': unknown loopType {}, not looping", object.name(), args.loopType));
    }
    // Same order as Axis, so the index converts directly to the axis.
    const std::optional<float> targets[3] = {args.x, args.y, args.z};
    for (int i = 0; i < 3; ++i)
        if (targets[i])
            tweenCoordinate(object, static_cast<Axis>(i), *targets[i], args.time, *ease, loop);
}

void tween(const ObjectRef& object, const TweenArgs& args) {
    if (SceneObject* o = object.get()) tween(*o, args);
}

// An object that was never tweened has no Tweener and counts as not tweening.
bool isTweening(const SceneObject& object, Axis axis) {
    const Tweener* tweener = object.get<Tweener>();
    return tweener && tweener->running(axis);
}

void stopTweens(SceneObject& object) {
    if (Tweener* tweener = object.get<Tweener>()) tweener->stopAll();
}

}  // namespace sw
