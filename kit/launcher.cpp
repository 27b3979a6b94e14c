/*
 * Gates each shot by reload, fire interval and ammunition, then spawns the projectile and names
 * its shooter. A reload is a deadline in game time, zero when none runs. Whichever comes first
 * after the deadline, the frame update or a shot, refills the magazine and clears it.
 */
#include "kit/launcher.h"

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/math/math.h"
#include "engine/runtime/engine.h"
#include "kit/contact_damage.h"

namespace sw::kit {

bool Launcher::stillReloading(double now) {
    if (reloadDoneAt_ <= 0.0) return false;
    if (now < reloadDoneAt_) return true;
    ammo = ammoMax;
    reloadDoneAt_ = 0.0;
    reload = 0.0f;
    return false;
}

void Launcher::onFrame() {
    const double now = time().gameTime();
    // With a reloadTime of 2 and half a second left this gives 0.25.
    if (stillReloading(now))
        reload = static_cast<float>((reloadDoneAt_ - now) / static_cast<double>(reloadTime));
}

bool Launcher::shoot(SceneObject* owner) {
    const double now = time().gameTime();
    // The launcher's own frame may come after its pilot's, so a shot checks the reload too.
    if (stillReloading(now)) return false;
    if (now < nextShotAt_ || !projectile) return false;
    if (!infiniteAmmo && ammo <= 0) return false;

    const SceneObject& from = muzzle ? *muzzle.get() : object();
    glm::quat aim = from.rotation();
    if (spread > 0.0f)
        aim = aim * eulerToRotation(
                        {random().range(-spread, spread), random().range(-spread, spread), 0.0f});
    SceneObject* shot = spawnTemplate(scene(), projectile, from.position(), aim);
    // A failed spawn costs neither ammunition nor the fire interval.
    if (!shot) return false;
    std::vector<ContactDamage*> damages;
    shot->getAllInChildren(damages, true);
    // Set on the children's components too, since each one spares and credits its own owner on
    // contact.
    for (ContactDamage* d : damages) d->owner = owner;

    nextShotAt_ = now + fireInterval;
    // The decrement runs only with finite ammunition. With a reloadTime of 0 no reload starts and
    // the launcher stays empty until ammo is set elsewhere.
    if (!infiniteAmmo && --ammo <= 0 && reloadTime > 0.0f) {
        reloadDoneAt_ = now + reloadTime;
        reload = 1.0f;
    }
    if (fireSound) playSoundAt(scene(), fireSound, from.position());
    return true;
}

void Launcher::describe(Fields<Launcher>& f) {
    f.add("icon", &Launcher::icon)
        .add("ammo", &Launcher::ammo)
        .add("ammoMax", &Launcher::ammoMax)
        .add("infiniteAmmo", &Launcher::infiniteAmmo)
        .add("reloadTime", &Launcher::reloadTime)
        .add("fireInterval", &Launcher::fireInterval)
        .add("projectile", &Launcher::projectile)
        .add("muzzle", &Launcher::muzzle)
        .add("fireSound", &Launcher::fireSound)
        .add("spread", &Launcher::spread);
}

}  // namespace sw::kit
