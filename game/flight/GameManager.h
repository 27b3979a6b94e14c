#pragma once
// One per level: the engine's looping sound, whose pitch follows the throttle lever, and
// the score counters.

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace sw::game {

class GameManager : public Behaviour {
  public:
    int Score = 0;
    int Killed = 0;
    AudioClipRef adio;              // the engine loop
    Ref<AudioSource> engine_sound;  // made at start

    void onStart() override;
    void onFrame() override;

    void AddScore(int score);
    // Switches the legacy combat overlay, when the scene has one, to its game-over screen.
    void GameOver();

    static void describe(Fields<GameManager>& f);
};

}  // namespace sw::game
