#include "game/flight/fixedCamera.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/interaction/touches.h"
#include "engine/math/math.h"
#include "engine/runtime/engine.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "kit/contact_damage.h"

namespace sw::game {

namespace {
constexpr int kNoFinger = -1;
constexpr int kMouseFinger = -2;

// The pointer is touch 0 unless a mouse drives it.
bool pointerIsFirstTouch(const InputFrame& in) {
    if (in.touches.empty()) return false;
    const Touch& t = in.touches.front();
    const PointerState& p = in.pointer;
    return p.position == t.position && p.pressed == (t.phase == TouchPhase::Began) &&
           p.released == (t.phase == TouchPhase::Ended) && p.held == (t.phase != TouchPhase::Ended);
}

// The fingers on the screen and, when a mouse drives the pointer, the mouse as one more
// touch: the HUD reads them all the same way. Into a kept list, so a frame allocates none.
void touchesAndMouse(const InputFrame& in, std::vector<Touch>& all) {
    all.assign(in.touches.begin(), in.touches.end());
    const PointerState& p = in.pointer;
    if ((!p.pressed && !p.held && !p.released) || pointerIsFirstTouch(in)) return;
    Touch mouse;
    mouse.fingerId = kMouseFinger;
    mouse.position = p.position;
    mouse.phase = p.pressed    ? TouchPhase::Began
                  : p.released ? TouchPhase::Ended
                               : TouchPhase::Stationary;
    all.push_back(mouse);
}

// Projectiles fired from the HUD are credited to the player's aircraft, so its kills pay.
void creditTo(SceneObject& projectile, SceneObject& aircraft) {
    std::vector<kit::ContactDamage*> damages;
    projectile.getAllInChildren(damages, true);
    for (kit::ContactDamage* d : damages) d->owner = &aircraft;
}
}  // namespace

void fixedCamera::onStart() {
    prefs().setInt(keys::kMissile, kRackSize);
    prefs().setInt(keys::kBulletStrikeOn, 1);
    prefs().setInt(keys::kMissileStrikeOn, 0);
    for (const ObjectRef& entry : missiles)
        if (SceneObject* m = entry.get())
            if (SceneObject* exhaust = m->child(1)) exhaust->setActive(false);
}

void fixedCamera::onFrame() {
    if (SceneObject* turret = tank_Turret.get())
        turret->setLocalRotation(
            rotateAboutOwnAxis(turret->localRotation(), {0.0f, 1.0f, 0.0f}, 0.3f));

    const Camera* camera = object().get<Camera>();
    if (!camera) return;
    // Each button follows the finger that went down on it, so a thumb on the lever or in
    // the steering quarter does not keep another finger from firing.
    touchesAndMouse(input(), touches_);
    scanTouches(*camera, touches_, {}, [&](const TouchVisit& t) {
        if (!t.hit->object) return;
        hit = *t.hit;
        const std::string& name = hit.object->name();
        const int finger = t.touch.fingerId;
        if (t.began) {
            if (name == "missile_fire_on") missileModeFinger_ = finger;
            if (name == "bullet_fire_on") bulletModeFinger_ = finger;
        }
        if (t.touch.phase == TouchPhase::Ended) {
            if (name == "missile_fire_on" && finger == missileModeFinger_) {
                prefs().setInt(keys::kBulletStrikeOn, 0);
                prefs().setInt(keys::kMissileStrikeOn, 1);
            } else if (name == "bullet_fire_on" && finger == bulletModeFinger_) {
                prefs().setInt(keys::kBulletStrikeOn, 1);
                prefs().setInt(keys::kMissileStrikeOn, 0);
            }
            if (finger == missileModeFinger_) missileModeFinger_ = kNoFinger;
            if (finger == bulletModeFinger_) bulletModeFinger_ = kNoFinger;
        }
        if (!t.began || name != "fireB") return;
        // Guns clear missile mode before it is read, so one press fires one or the other.
        if (prefs().getInt(keys::kBulletStrikeOn) == 1) fireGuns();
        if (prefs().getInt(keys::kMissileStrikeOn) == 1) releaseMissile();
    });
}

void fixedCamera::fireGuns() {
    prefs().setInt(keys::kMissileStrikeOn, 0);
    SceneObject* aircraft = scene().find(names::kAircraft);
    if (!aircraft) return;
    for (const TemplateRef& bullet : {leftBullet, rightBullet})
        if (SceneObject* b =
                spawnTemplate(scene(), bullet, aircraft->position(), aircraft->rotation()))
            creditTo(*b, *aircraft);
    playOnce(bullet_fire_sound);
}

void fixedCamera::releaseMissile() {
    prefs().setInt(keys::kBulletStrikeOn, 0);
    const int left = prefs().getInt(keys::kMissile);
    if (left < 1 || left > kRackSize) return;
    const std::size_t entry = static_cast<std::size_t>(kRackSize - left);
    SceneObject* missile = entry < missiles.size() ? missiles[entry].get() : nullptr;
    if (!missile) return;
    SceneObject* carrier = missile->parent();
    missile->setParent(nullptr, true);
    if (SceneObject* exhaust = missile->child(1)) exhaust->setActive(true);
    if (SceneObject* aircraft = scene().find(names::kAircraft))
        creditTo(*missile, *aircraft);
    else if (carrier)
        creditTo(*missile, *carrier);
    prefs().setInt(keys::kMissile, left - 1);
    playOnce(missile_fire_sound);
}

void fixedCamera::playOnce(const AudioClipRef& clip) {
    if (AudioSource* source = object().get<AudioSource>()) source->playOneShot(clip);
}

void fixedCamera::describe(Fields<fixedCamera>& f) {
    f.add("missiles", &fixedCamera::missiles)
        .add("missile_fire_sound", &fixedCamera::missile_fire_sound)
        .add("bullet_fire_sound", &fixedCamera::bullet_fire_sound)
        .add("leftBullet", &fixedCamera::leftBullet)
        .add("rightBullet", &fixedCamera::rightBullet)
        .add("tank_Turret", &fixedCamera::tank_Turret);
}

}  // namespace sw::game
