/*
 * Turns each frame's touches or tilt into commands for the FlightSystem on the same object.
 * readHudTouches() runs first and brings onControls_ up to date; steerBoostAndFire() passes that
 * list to the steering and boost areas so they leave those fingers out, and selectWeapon() comes
 * last. The touch areas are built once at the start and stay put for either hand: left-handed play
 * mirrors the touches on their way in.
 */
#include "game/flight/PlayerController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/gui/keyboard_controls.h"
#include "engine/interaction/touches.h"
#include "engine/runtime/engine.h"
#include "engine/visual/sprite_renderer.h"
#include "game/flight/FlightSystem.h"
#include "game/state/keys.h"
#include "game/state/player_settings.h"

namespace sw::game {

void PlayerController::onStart() {
    // Overrides any sensitivity the scene gave.
    AccelerationSensitivity = 5.0f;
    flight = object().get<FlightSystem>();
    // Whole-pixel halves and thirds of the screen as it is now; later resizes keep them.
    const int w = static_cast<int>(engine().screenSize().x);
    const int h = static_cast<int>(engine().screenSize().y);
    // On a 1281 by 721 screen the steering area is 640 by 360 and the fire area 640 by 240.
    const auto f = [](int v) { return static_cast<float>(v); };
    controllerTouch = kit::TouchArea({0, 0, f(w / 2), f(h / 2)});
    fireTouch = kit::TouchArea({f(w / 2), 0, f(w / 2), f(h / 3)});
    sliceTouch = kit::TouchArea({0, 0, f(w / 2), f(h / 2)});
    colour(slot0_, 1.0f);
    colour(slot1_, 0.3f);
    colour(slot2_, 0.3f);
}

void PlayerController::colour(NamedObject& sprite, float alpha) {
    if (SceneObject* o = sprite.get(scene()))
        if (auto* s = o->get<SpriteRenderer>()) s->color = {1.0f, 1.0f, 1.0f, alpha};
}

void PlayerController::onFrame() {
    FlightSystem* f = flight.get();
    if (!f || !Active) return;
    // Which fingers went down on a HUD control, and which weapon sprite a finger chose,
    // are read first; the choice still takes effect after this frame's fire.
    const SlotButton* chosen = readHudTouches();
    steerBoostAndFire(*f);
    if (chosen) selectWeapon(chosen->name, chosen->index);
}

const PlayerController::SlotButton* PlayerController::readHudTouches() {
    const InputFrame& in = input();
    // A finger leaves the list when its touch ends or is gone from the frame; otherwise a later
    // touch with the same id would be kept from steering. This runs before the camera test, so the
    // list is cleared even without a camera.
    std::erase_if(onControls_, [&in](int finger) {
        for (const Touch& t : in.touches)
            if (t.fingerId == finger) return t.phase == TouchPhase::Ended;
        return true;
    });
    const Camera* camera = fixedCam.get();
    if (!camera) return nullptr;
    const SlotButton* chosen = nullptr;
    // No kTouchVisitMisses is passed here, so t.hit is read without a test.
    scanTouches(*camera, in.touches, {}, [&](const TouchVisit& t) {
        touch = t.touch;
        hit = *t.hit;
        if (!t.began) return;
        const SceneObject* o = hit.object.get();
        if (!o) return;
        // Whatever object was hit claims the finger, not only the weapon sprites. If two sprites
        // are pressed in one frame, the last one visited is chosen.
        onControls_.push_back(t.touch.fingerId);
        for (const SlotButton& slot : kSlotButtons)
            if (o->name() == slot.name) chosen = &slot;
    });
    return chosen;
}

void PlayerController::selectWeapon(const std::string& name, int index) {
    // The sprites are recoloured even when there is no weapon system to switch.
    colour(slot0_, name == "0" ? 1.0f : 0.3f);
    colour(slot1_, name == "1" ? 1.0f : 0.3f);
    colour(slot2_, name == "2" ? 1.0f : 0.3f);
    if (FlightSystem* f = flight.get())
        if (kit::WeaponSystem* weapons = f->WeaponControl.get()) {
            weapons->currentIndex = index;
            weapons->advance();
        }
}

const InputFrame& PlayerController::handedInput(bool leftHanded) {
    const InputFrame& in = input();
    const float w = in.screenSize.x, h = in.screenSize.y;
    // The optional starts empty, so the first call tells the keyboard in either case; after that
    // only a change of hand does. The areas use the screen size at that moment.
    if (keyboardLeftHanded_ != leftHanded) {
        // The written areas, mirrored; empty areas are the keyboard's own defaults.
        auto& keyboard = scene().system<KeyboardControls>();
        const float half = std::floor(w / 2);
        // On a 1280 by 720 screen, left-handed steering starts at x 640 and the fire area at x 0,
        // 640 wide and 240 high.
        keyboard.steering = leftHanded ? KeyArea{w - half, 0, half, std::floor(h / 2)} : KeyArea{};
        keyboard.fire = leftHanded ? KeyArea{w - 2 * half, 0, half, std::floor(h / 3)} : KeyArea{};
        keyboardLeftHanded_ = leftHanded;
    }
    if (!leftHanded) return in;
    // Works on a copy, leaving the shared input as it was for other readers. On a 1280-wide screen
    // a touch at x 1000 is read at 280. The returned reference holds only until the next call
    // changes the copy.
    mirrored_ = in;
    for (Touch& t : mirrored_.touches) {
        t.position.x = w - t.position.x;
        t.delta.x = -t.delta.x;
    }
    return mirrored_;
}

void PlayerController::steerBoostAndFire(FlightSystem& f) {
    // While the runway flag is set, the touch areas are not fed either, so nothing steers, boosts
    // or fires.
    if (prefs().getInt(keys::kOnrunway) != 0) return;
    f.SimpleControl = SimpleControl;
    const bool leftHanded = options::kLeftHanded.read(prefs()) == 1;
    const InputFrame& in = handedInput(leftHanded);
    const Steering s = steering(prefs());
    // The tilt branch runs when Acceleration is set, or when the tilt option is on and the device
    // senses tilt.
    if (!Acceleration && !(s.tilt && in.tiltSensed)) {
        // The Fixed flags differ between the two branches and are set on each frame ahead of
        // AxisControl(), so a change of steering mode counts at once.
        f.FixedX = true;
        f.FixedY = false;
        f.FixedZ = true;
        glm::vec2 d = controllerTouch.drag(in, true, onControls_);
        // Longer drags are cut to length 1 with their direction kept: (3, 4) becomes (0.6, 0.8).
        // Shorter ones pass unchanged and give finer control.
        if (glm::length(d) > 1.0f) d = glm::normalize(d);
        if (leftHanded) d.x = -d.x;  // read in the mirror, rolled the way the finger went
        if (s.invertPitch) d.y = -d.y;
        // A rightward drag rolls right; a downward drag pulls the nose up.
        f.AxisControl(glm::vec2(d.x, -d.y) * AccelerationSensitivity * 0.7f, {s.roll, s.pitch});
        // A full rightward drag at sensitivity 5 and roll 1 gives a turn of 1.5, beside a roll
        // command of 3.5.
        f.TurnControl(d.x * s.roll * AccelerationSensitivity * 0.3f);
    } else {
        // handedInput() mirrors only the touches, so tilting works the same for either hand.
        const glm::vec3 a = in.acceleration;
        const float pitchSign = s.invertPitch ? -1.0f : 1.0f;
        // Measured from the level hold, so holding the device there gives zero. At sensitivity 5,
        // 0.2 sideways gives 1.0, while 0.5 in z gives -0.5, or 0.5 when inverted.
        const glm::vec2 v = glm::vec2(a.x - s.level.x, (a.z - s.level.y) * -0.2f * pitchSign) *
                            AccelerationSensitivity;
        f.FixedX = false;
        f.FixedY = false;
        f.FixedZ = true;
        f.AxisControl(v, {s.roll, s.pitch});
        f.TurnControl(v.x * s.roll);
    }
    // The steering finger sets the boost too: both areas cover the same quarter.
    sliceTouch.drag(in, true, onControls_);
    // The drag's own result is dropped; the call is made to update the area before slide() is
    // read.
    f.SpeedUp(sliceTouch.slide().x);

    const bool pressed = fireTouch.press(in);
    // The button dims while pressed, even if there is no weapon system to fire.
    colour(fireButton_, pressed ? 0.5f : 1.0f);
    if (pressed)
        if (kit::WeaponSystem* weapons = f.WeaponControl.get()) weapons->fireCurrent();
}

void PlayerController::describe(Fields<PlayerController>& f) {
    f.add("fixedCam", &PlayerController::fixedCam)
        .add("Active", &PlayerController::Active)
        .add("SimpleControl", &PlayerController::SimpleControl)
        .add("Acceleration", &PlayerController::Acceleration)
        .add("AccelerationSensitivity", &PlayerController::AccelerationSensitivity);
}

}  // namespace sw::game
