/*
 * Takes hits off an object's points and runs its death once they are gone. A hit goes through
 * ApplyDamage, which tells the death handler first and then lets Dead leave the wreck and settle
 * the outcome. The outcome and the count of targets left live in the prefs, shared by all damage
 * managers and read by the HUD.
 */
#include "game/flight/DamageManager.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/math/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "game/flight/FlightOnDead.h"
#include "game/flight/level_start.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
// A uniformly distributed rotation (Shoemake's method).
glm::quat randomRotation(Random& random) {
    // The squares of a and b add up to 1, so the four parts already form a unit quaternion;
    // normalizing only takes off rounding error.
    const float u1 = random.value(), u2 = random.value(), u3 = random.value();
    constexpr float kTwoPi = 6.28318530718f;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2),
                                    a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3)));
}
}  // namespace

void DamageManager::onStart() {
    if (startsWithTheLevel(*this)) prefs().setString(keys::kGameOver, outcome::kNone);
    // HP holds the full points only until the first hit, so they are kept here for the half-way
    // test in ApplyDamage.
    HPmax = HP;
    if (ParticleSystem* fire = OnFireParticle.get()) fire->stop(true);
}

void DamageManager::ApplyDamage(int damage, SceneObject* killer) {
    if (HP < 0 || dead_) return;
    if (!HitSound.empty()) {
        const int pick = random().range(0, static_cast<int>(HitSound.size()) - 1);
        playSoundAt(scene(), HitSound[static_cast<std::size_t>(pick)], object().position(), 1.0f);
    }
    HP -= damage;
    // The fire starts below half the points, not at half: of 100, a hit that leaves 50 does not
    // light it, one that leaves 49 does.
    if (ParticleSystem* fire = OnFireParticle.get())
        if (HP < static_cast<int>(static_cast<float>(HPmax) * 0.5f)) fire->play(true);
    if (HP <= 0) {
        // Set before the handler runs, so damage dealt from within the death returns at the top.
        dead_ = true;
        // The handler comes before Dead, so a kill is paid before the last target's outcome is
        // recorded.
        if (FlightOnDead* handler = object().get<FlightOnDead>()) handler->OnDead(killer);
        Dead();
    }
}

void DamageManager::Dead() {
    if (Effect) {
        SceneObject* wreck =
            spawnTemplate(scene(), Effect, object().position(), object().rotation());
        RigidBody* body = object().get<RigidBody>();
        RigidBody* wreckBody = wreck ? wreck->get<RigidBody>() : nullptr;
        // The wreck carries on at the speed the object had, with a random spin; without a body on
        // both, it stays as spawned.
        if (body && wreckBody) {
            wreckBody->setVelocity(body->velocity());
            const glm::vec3 spin = rotationToEuler(randomRotation(random()));
            wreckBody->addTorque(spin * static_cast<float>(random().range(100, 1999)));
        }
    }
    if (object().tag() == tags::kPlayer) {
        prefs().setString(keys::kGameOver, outcome::kCrash);
        scene().remove(object());
    } else if (!CountsAsTarget) {
        scene().remove(object());
        return;
    } else {
        if (SceneObject* praise = goodjobpilot.get()) praise->setActive(true);
        // With two targets left the count drops to 1 and the object is simply removed; with one
        // left it drops to 0, the level is won and control falls through to the routine below.
        prefs().setInt(keys::kTargetsRemaining, prefs().getInt(keys::kTargetsRemaining) - 1);
        if (prefs().getInt(keys::kTargetsRemaining) != 0) {
            scene().remove(object());
            return;
        }
        prefs().setString(keys::kGameOver, outcome::kLevelComplete);
    }
    startRoutine("waitAndDestroy", waitAndDestroy());
}

Routine DamageManager::waitAndDestroy() {
    co_await seconds(0.5);
    engine().loadScene(scenes::kGameOver);
}

void DamageManager::describe(Fields<DamageManager>& f) {
    f.add("HitSound", &DamageManager::HitSound)
        .add("Effect", &DamageManager::Effect)
        .add("HP", &DamageManager::HP)
        .add("OnFireParticle", &DamageManager::OnFireParticle)
        .add("goodjobpilot", &DamageManager::goodjobpilot)
        .add("CountsAsTarget", &DamageManager::CountsAsTarget);
}

}  // namespace sw::game
