#pragma once
// The player's hands on the aircraft: a drag in the lower-left quarter steers (or the
// device's tilt does), where the finger rests there sets the speed boost, holding the
// lower-right fire zone fires the current weapon, and three HUD sprites choose the weapon
// slot. On the take-off run only the weapon sprites work. A finger that went down on a HUD
// control (the lever, a button) belongs to that control and does not steer.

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

    std::vector<int> onControls_;  // fingers held on HUD controls
    NamedObject slot0_{"0"}, slot1_{"1"}, slot2_{"2"}, fireButton_{"firebutton"};
};

}  // namespace sw::game
