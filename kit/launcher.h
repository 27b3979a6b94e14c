#pragma once
// One weapon of an aircraft: shoots copies of a projectile template from its muzzle at
// its rate of fire while it has ammunition, then reloads. The projectile's contact damage
// is credited to the object that fired. While a reload runs, `reload` tells how much of it
// is left, from 1 as it starts down towards 0, so a HUD can show its progress.

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::kit {

class Launcher : public Behaviour {
  public:
    TextureRef icon;
    int ammo = 30;
    int ammoMax = 30;
    bool infiniteAmmo = false;
    float reloadTime = 2.0f;     // seconds until an empty launcher is full again
    float fireInterval = 0.15f;  // seconds between shots
    TemplateRef projectile;
    ObjectRef muzzle;  // where projectiles leave; the launcher's own object if unset
    AudioClipRef fireSound;
    float spread = 0.0f;  // degrees of random aim error
    float reload = 0.0f;  // share of the running reload still to go; 0 when none runs

    // Shoots if the interval has passed and there is ammunition; true if it shot.
    bool shoot(SceneObject* owner);
    bool reloading() const { return reloadDoneAt_ > 0.0; }

    void onFrame() override;

    static void describe(Fields<Launcher>& f);

  private:
    // Refills once the reload time is up; true while the reload still runs.
    bool stillReloading(double now);

    double nextShotAt_ = 0.0;
    double reloadDoneAt_ = 0.0;
};

}  // namespace sw::kit
