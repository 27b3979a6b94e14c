/*
 * Adds and drives a looping engine sound and keeps the score counters for a level. The start makes
 * the audio source, and the frame step sets its pitch from the throttle value in the preferences,
 * while AddScore and GameOver are entry points for other code.
 */
#include "game/flight/GameManager.h"

#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/flight/GameUI.h"
#include "game/state/keys.h"

namespace sw::game {

void GameManager::onStart() {
    auto& source = object().add<AudioSource>();
    source.clip = adio;
    source.loop = true;
    source.play();
    engine_sound = &source;
    // Both counters start from zero, whatever the scene gave them.
    Score = 0;
    Killed = 0;
}

void GameManager::onFrame() {
    AudioSource* source = engine_sound.get();
    if (!source) return;
    // Exact matches only: 0 (and the HUD's 1) keep the last pitch.
    const float throttle = prefs().getFloat(keys::kThrottle);
    if (throttle == 15.0f)
        source->pitch = 0.5f;
    else if (throttle == 30.0f)
        source->pitch = 1.0f;
    else if (throttle == 45.0f)
        source->pitch = 2.0f;
    else if (throttle == 60.0f)
        source->pitch = 2.5f;
}

void GameManager::AddScore(int score) {
    Score += score;
    // One call counts as one kill, whatever the points: AddScore(0) still raises Killed.
    Killed += 1;
}

void GameManager::GameOver() {
    if (GameUI* overlay = scene().findOfType<GameUI>()) overlay->Mode = GameUI::kGameOver;
}

void GameManager::describe(Fields<GameManager>& f) {
    f.add("Score", &GameManager::Score)
        .add("Killed", &GameManager::Killed)
        .add("adio", &GameManager::adio);
}

}  // namespace sw::game
