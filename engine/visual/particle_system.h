#pragma once
// A particle emitter: fire, smoke, exhaust. While it emits it releases `burstCount`
// particles at the start of each cycle of `duration` seconds and `emissionRate` a second
// through the cycle; a looping system starts a new cycle when one ends, another stops
// emitting. Particles leave the object's position along its up axis, within `spreadAngle`
// degrees of it, at `speed`, fall with `gravity` and live `lifetime` seconds (shortened at
// random by up to `lifetimeVariation` of it). Everything runs on game time, so a paused
// game freezes its particles.
//
// The simulation runs headless too, on the system's own generator (seeded once from the
// engine's), so particle counts repeat run to run; the renderer draws `particles()`.
// play() and stop() act on the child systems too unless told otherwise; stopping ends the
// emission and lets the particles alive fade out.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace sw {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
  public:
    static constexpr float kMinDuration = 0.05f;

    bool playOnEnable = true;
    bool loop = true;
    float duration = 5.0f;
    float emissionRate = 10.0f;
    int burstCount = 0;
    float lifetime = 1.0f;
    float lifetimeVariation = 0.0f;  // 0 to 1
    float speed = 5.0f;
    float spreadAngle = 25.0f;
    float gravity = 0.0f;  // units/s² downwards
    float size = 1.0f;
    Color color{1.0f};
    TextureRef texture;
    int maxParticles = 1000;

    // Starts emitting from the beginning of a cycle; a system already emitting goes on.
    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    // Removes the particles alive.
    void clear(bool withChildren = true);
    bool isPlaying() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    static void describe(Fields<ParticleSystem>& f);

  private:
    template <class F>
    void forEachSystem(bool withChildren, F&& f);
    void emit(int count);

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0.0f;
    int emittedInCycle_ = 0;  // by the rate, not counting the burst
};

}  // namespace sw
