#pragma once
// On the HUD camera: the weapon-mode buttons ("bullet_fire_on", "missile_fire_on" act on
// the release of the finger that went down on them) and the fire button "fireB" (acts on
// the press of any finger): guns spawn a bullet pair at the
// player's aircraft, missile mode releases the next of the six rack missiles.

#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class fixedCamera : public Behaviour {
  public:
    static constexpr int kRackSize = 6;  // missiles on the rack at the start

    RaycastHit hit;
    std::vector<ObjectRef> missiles;  // the rack, in release order; child 1 is the exhaust
    AudioClipRef missile_fire_sound;
    AudioClipRef bullet_fire_sound;
    TemplateRef leftBullet;
    TemplateRef rightBullet;
    ObjectRef tank_Turret;

    void onStart() override;
    void onFrame() override;

    static void describe(Fields<fixedCamera>& f);

  private:
    void fireGuns();
    void releaseMissile();
    void playOnce(const AudioClipRef& clip);

    // The finger that went down on each mode button; the switch waits for its lift.
    int missileModeFinger_ = -1;
    int bulletModeFinger_ = -1;
    std::vector<Touch> touches_;  // this frame's fingers and mouse, kept between frames
};

}  // namespace sw::game
