#pragma once
// The player's hands on the aircraft: a drag in the lower-left quarter steers (or the
// device's tilt does), where the finger rests there sets the speed boost, holding the
// lower-right fire zone fires the current weapon, and three HUD sprites choose the weapon
// slot. On the take-off run only the weapon sprites work. A finger that went down on a HUD
// control (the lever, a button) belongs to that control and does not steer.
//
// The player's options count from the frame they change: the pitch and roll go by their
// sensitivities (the pitch turned round when inverted); the tilt steers instead of the drag
// when the tilt steering is on and the device has a tilt sensor, measured from the hold
// the player took as level; and left-handed, the steering quarter is the lower right and
// the fire zone the bottom third of the left half, the mirror image of the written
// areas, read as the written ones are (the boost grows towards the middle), while a drag
// still rolls the way it goes.

#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"
#include "game/named_object.h"
#include "kit/touch_area.h"

namespace sw::game {

class FlightSystem;

class PlayerController : public Behaviour {
  public:
    Ref<FlightSystem> flight;
    RaycastHit hit;
    Ray myRay;
    Touch touch;
    Ref<Camera> fixedCam;
    bool Active = true;
    bool SimpleControl = false;
    bool Acceleration = false;
    float AccelerationSensitivity = 5.0f;
    kit::TouchArea controllerTouch;
    kit::TouchArea fireTouch;
    kit::TouchArea sliceTouch;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<PlayerController>& f);

  private:
    struct SlotButton {
        const char* name;
        int index;  // set before the advance, so the buttons reach slots 1, 3 and 4
    };
    static constexpr SlotButton kSlotButtons[] = {{"0", 0}, {"1", 2}, {"2", 3}};

    // Marks the fingers that went down on a HUD control; the weapon sprite chosen, or null.
    const SlotButton* readHudTouches();
    void steerBoostAndFire(FlightSystem& flight);
    void selectWeapon(const std::string& name, int index);
    void colour(NamedObject& sprite, float alpha);
    // The frame's input as the written areas read it: mirrored left to right when
    // left-handed, the keyboard told where the mirrored areas are.
    const InputFrame& handedInput(bool leftHanded);

    std::vector<int> onControls_;             // fingers held on HUD controls
    InputFrame mirrored_;                     // kept, so a steady frame reuses its touch list
    std::optional<bool> keyboardLeftHanded_;  // the hand the keyboard was last told of
    NamedObject slot0_{"0"}, slot1_{"1"}, slot2_{"2"}, fireButton_{"firebutton"};
};

}  // namespace sw::game
