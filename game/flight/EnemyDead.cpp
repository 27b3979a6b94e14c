/*
 * Pays for a kill in two separate ways: score and kill count go to the scene's GameManager, coins
 * to a running total in the prefs.
 */
#include "game/flight/EnemyDead.h"

#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/flight/GameManager.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/level_start.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::game {

void EnemyDead::onStart() {
    if (startsWithTheLevel(*this)) prefs().setInt(keys::kScoree, 0);
}

void EnemyDead::OnDead(SceneObject* killer) {
    // A crash into scenery or a kill by another computer-flown aircraft pays nothing.
    if (!killer || !killer->get<PlayerManager>()) return;
    // Without a manager the score is skipped, but the coins are still paid.
    if (GameManager* manager = scene().findOfType<GameManager>()) {
        manager->Score += ScoreAdd;
        manager->Killed += 1;
    }
    // The coin step is fixed, whatever the score step says.
    if (object().tag() != tags::kFighter)
        prefs().setInt(keys::kScoree, prefs().getInt(keys::kScoree) + kCoinsPerTarget);
    FlightOnDead::OnDead(killer);
}

void EnemyDead::describe(Fields<EnemyDead>& f) {
    f.add("ScoreAdd", &EnemyDead::ScoreAdd);
}

}  // namespace sw::game
