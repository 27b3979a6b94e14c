/*
 * Glides three targets toward three goal positions and turns flicks into steps of the mission
 * type. onFrame damps before it scans touches, so a turn made by this frame's flick starts to move
 * on the next one. onStart fills the goals, rightSwipe and leftSwipe rotate them, and damp follows
 * them.
 */
#include "game/menus/swipeme.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/math.h"

namespace sw::game {

namespace {
// An empty reference counts as the origin.
glm::vec3 positionOf(const ObjectRef& o) {
    const SceneObject* object = o.get();
    return object ? object->position() : glm::vec3(0.0f);
}
}  // namespace

void swipeme::onStart() {
    vcl = scene().findOfType<VehicleSelection1>();
    // The goals start at the targets' own positions, so nothing glides until the first turn.
    position1 = positionOf(target1);
    position2 = positionOf(target2);
    position3 = positionOf(target3);
    slideBarsIn();
}

void swipeme::onFrame() {
    damp();
    if (std::any_of(input().touches.begin(), input().touches.end(),
                    [](const Touch& t) { return t.phase == TouchPhase::Began; }))
        flagg = true;
    if (flagg) gesture(false);
}

void swipeme::damp() {
    const float dt = time().frameTime();
    const ObjectRef* targets[] = {&target1, &target2, &target3};
    const glm::vec3* goals[] = {&position1, &position2, &position3};
    for (std::size_t k = 0; k < 3; ++k)
        if (SceneObject* o = targets[k]->get())
            o->setPosition(dampTowards(o->position(), *goals[k], velocity[k], smoothTime, dt));
}

void swipeme::rightSwipe() {
    // With targets at x -5, 0 and 5 the goals become 5, -5 and 0: the first target crosses to the
    // third place.
    const glm::vec3 p1 = positionOf(target1), p2 = positionOf(target2), p3 = positionOf(target3);
    position1 = p3;
    position2 = p1;
    position3 = p2;
}

void swipeme::leftSwipe() {
    // The opposite turn: targets at -5, 0 and 5 get the goals 0, 5 and -5.
    const glm::vec3 p1 = positionOf(target1), p2 = positionOf(target2), p3 = positionOf(target3);
    position1 = p2;
    position2 = p3;
    position3 = p1;
}

void swipeme::decided(int direction) {
    // The screen's step and the carousel's turn go together, and neither happens without a screen.
    // Direction 0 does neither but still starts the wait.
    if (VehicleSelection1* screen = vcl.get()) {
        if (direction > 0) {
            screen->fun_right_button();
            rightSwipe();
        }
        if (direction < 0) {
            screen->fun_left_button();
            leftSwipe();
        }
    }
    startRoutine("waitt", waitt());
}

Routine swipeme::waitt() {
    co_await seconds(kWait);
    flagg = true;
}

void swipeme::describe(Fields<swipeme>& f) {
    using T = swipeme;
    f.add("hudCamera", field<T>(&SwipeSurface::hudCamera))
        .add("target1", &T::target1)
        .add("target2", &T::target2)
        .add("target3", &T::target3)
        .add("smoothTime", &T::smoothTime)
        .add("header", field<T>(&SwipeSurface::header))
        .add("footer", field<T>(&SwipeSurface::footer));
}

}  // namespace sw::game
