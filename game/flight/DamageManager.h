#pragma once
// Hit points of anything that can be destroyed in a level: the player's aircraft, ground
// targets, enemy aircraft. Projectiles and collisions hand it damage; when the points run
// out the object's death handler reacts, the wreck effect appears and the mission outcome
// is recorded: the player's death is a "Crash", the last target's a "LevelComplete" that
// opens the results scene half a second later. What the briefing does not count (an enemy
// fighter, with CountsAsTarget off) dies without praise and leaves the count alone.

#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"
#include "engine/visual/particle_system.h"
#include "kit/damageable.h"

namespace sw::game {

class DamageManager : public Behaviour, public kit::Damageable {
  public:
    std::vector<AudioClipRef> HitSound;
    TemplateRef Effect;
    int HP = 100;
    Ref<ParticleSystem> OnFireParticle;
    ObjectRef goodjobpilot;
    bool CountsAsTarget = true;  // off: its death neither lowers "TargetsRemaining" nor wins

    void onStart() override;
    void ApplyDamage(int damage, SceneObject* killer) override;
    bool dead() const { return dead_; }

    static void describe(Fields<DamageManager>& f);

  private:
    void Dead();
    Routine waitAndDestroy();

    int HPmax = 0;
    // A death runs once: a second hit before the removal at the end of the frame would
    // otherwise lower the target count twice.
    bool dead_ = false;
};

}  // namespace sw::game
