/*
 * Moves its object after one aircraft and decides which camera renders. The start picks the
 * aircraft slot from the preferences; each physics step then reads that slot through followed()
 * and turns and moves the object. SwitchCameras and the per-frame check both work on the cameras'
 * enabled flags, so the flags, not indexCamera, say which view is live.
 */
#include "game/flight/FlightView.h"

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/math/math.h"
#include "engine/runtime/engine.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/vehicle_slot.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
// Camera and listener switch together, so the sound is heard from the view being shown; an object
// may lack either.
void switchCamera(SceneObject& entry, bool on) {
    if (auto* camera = entry.get<Camera>()) camera->setEnabled(on);
    if (auto* listener = entry.get<AudioListener>()) listener->setEnabled(on);
}
}  // namespace

void FlightView::onCreate() {
    AddCamera(&object());
}

void FlightView::AddCamera(SceneObject* camera) {
    Cameras.emplace_back(camera);
}

void FlightView::onStart() {
    // A stored vehicle that maps to no slot leaves index at its default, 0.
    if (const auto slot = vehicleSlot(prefs().getInt(keys::kVehicle))) index = *slot;
    const auto at = static_cast<std::size_t>(index);
    // Grown first so that Target[at] exists. An aircraft the scene put in the slot wins; only an
    // empty slot falls back to the player's.
    if (at >= Target.size()) Target.resize(at + 1);
    if (!Target[at])
        if (PlayerManager* player = scene().findOfType<PlayerManager>())
            Target[at] = &player->object();
}

SceneObject* FlightView::followed() const {
    const auto slot = static_cast<std::size_t>(index);
    return slot < Target.size() ? Target[slot].get() : nullptr;
}

void FlightView::SwitchCameras() {
    ++indexCamera;
    // With three cameras, 2 steps to 3 and wraps to 0. An empty list also ends at 0, which is why
    // the index is tested again before use.
    if (indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
    // The whole list goes off first, whichever camera was on. If the chosen entry is gone, none
    // comes on here and onFrame() falls back to this object.
    for (const ObjectRef& entry : Cameras)
        if (SceneObject* o = entry.get()) switchCamera(*o, false);
    if (indexCamera < static_cast<int>(Cameras.size()))
        if (SceneObject* o = Cameras[static_cast<std::size_t>(indexCamera)].get())
            switchCamera(*o, true);
}

void FlightView::onFrame() {
    for (const ObjectRef& entry : Cameras)
        if (SceneObject* o = entry.get())
            if (const auto* camera = o->get<Camera>(); camera && camera->enabled()) return;
    // indexCamera is left alone, so the next switch carries on from the old place in the list.
    switchCamera(object(), true);
}

void FlightView::onPhysicsStep() {
    const SceneObject* aircraft = followed();
    if (!aircraft) return;
    const float step = time().frameTime();
    const glm::vec3 at = aircraft->position();
    // The look uses the camera's position from before this step's move.
    object().setRotation(rotationFacing(at + aircraft->forward() * Offset.x - object().position()));
    // Eases towards a direction one unit behind the aircraft and Offset.y of its up. With the
    // default offset of 0.5 and distance of 10, the goal settles 10 behind and 5 above.
    positionTargetUp = blend(positionTargetUp, -aircraft->forward() + aircraft->up() * Offset.y,
                             step * TurnSpeedMult);
    const glm::vec3 goal = at + positionTargetUp * Offset.z;
    const float d = glm::distance(object().position(), goal);
    // The blend amount grows with the distance, so a camera left far behind catches up faster: a
    // step of 0.02 at distance 10 and a multiplier of 0.5 gives 0.1.
    object().setPosition(blend(object().position(), goal, step * d * FollowSpeedMult));
}

void FlightView::describe(Fields<FlightView>& f) {
    f.add("Target", &FlightView::Target)
        .add("Cameras", &FlightView::Cameras)
        .add("FollowSpeedMult", &FlightView::FollowSpeedMult)
        .add("TurnSpeedMult", &FlightView::TurnSpeedMult)
        .add("Offset", &FlightView::Offset);
}

}  // namespace sw::game
