/*
 * Runs the life of an emitter's particles. Playing only sets the cycle state; the frame step then
 * ages and moves the living particles, drops the expired ones, and walks the frame's time through
 * one or more emission cycles, releasing the burst and the steady flow. Disabling ends emission
 * and empties the list.
 */
#include "engine/visual/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/runtime/engine.h"

namespace sw {

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    object().getAllInChildren(systems, true);
    for (ParticleSystem* s : systems) f(*s);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) {
        // Without this, a repeated call would restart the cycle and release another burst.
        if (s.emitting_) return;
        s.emitting_ = true;
        s.burstDue_ = true;
        s.cycleTime_ = 0.0f;
        s.emittedInCycle_ = 0;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.emitting_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Takes a single draw from the engine's generator, so later emission leaves that shared sequence
// untouched.
void ParticleSystem::onCreate() {
    random_.reseed(
        static_cast<std::uint64_t>(engine().random().range(0, std::numeric_limits<int>::max())));
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play(false);
}

// Stopping alone would leave the living particles in the list; both calls leave the child systems
// alone.
void ParticleSystem::onDisable() {
    stop(false);
    clear(false);
}

void ParticleSystem::onFrame() {
    const float dt = engine().clock().frameTime();
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a step already includes its own share of gravity.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Counting what is due since the cycle began, rather than summing fractions, keeps
    // float rounding from losing a particle per cycle.
    constexpr float kRounding = 1e-3f;
    // The lower bound keeps the loop below finite: with a cycle of zero length no step would use
    // up any time.
    const float cycle = std::max(duration, kMinDuration);
    const float rate = std::max(emissionRate, 0.0f);
    float left = dt;
    // A frame may cross a cycle's end. With duration 5, rate 10, cycle time 4.9 and a frame of
    // 0.3, the first pass takes 0.1 and brings the count to 50; a looping system spends the other
    // 0.2 in a new cycle and releases 2 more.
    while (emitting_ && left > 0.0f) {
        if (burstDue_) {
            emit(burstCount);
            burstDue_ = false;
        }
        const float step = std::min(left, cycle - cycleTime_);
        cycleTime_ += step;
        left -= step;
        const bool ended = cycleTime_ >= cycle - 1e-6f;
        // Snapped to the full length so that the last count covers the whole cycle.
        if (ended) cycleTime_ = cycle;
        const int due = static_cast<int>(std::floor(rate * cycleTime_ + kRounding));
        if (due > emittedInCycle_) {
            emit(due - emittedInCycle_);
            emittedInCycle_ = due;
        }
        if (ended) {
            cycleTime_ = 0.0f;
            emittedInCycle_ = 0;
            burstDue_ = true;
            // A system that does not loop leaves the while here, and the rest of the frame's time
            // is dropped.
            emitting_ = loop;
        }
    }
}

// New particles start at age zero and first move in the next frame. Once the list holds
// maxParticles the rest of the count is skipped, not postponed.
void ParticleSystem::emit(int count) {
    const SceneObject& o = object();
    const glm::vec3 origin = o.position();
    const glm::quat rotation = o.rotation();
    // The cosine runs from 1 at 0 degrees, straight up, to -1 at 180, the full sphere.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    const float variation = std::clamp(lifetimeVariation, 0.0f, 1.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around local up.
        const float cosTheta = 1.0f - random_.value() * (1.0f - cosSpread);
        // Rounding could push the difference just below zero, and the root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random_.value() * 2.0f * glm::pi<float>();
        const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * speed;
        p.lifetime = lifetime * (1.0f - variation * random_.value());
        particles_.push_back(p);
    }
}

void ParticleSystem::describe(Fields<ParticleSystem>& f) {
    f.add("playOnEnable", &ParticleSystem::playOnEnable)
        .add("loop", &ParticleSystem::loop)
        .add("duration", &ParticleSystem::duration)
        .add("emissionRate", &ParticleSystem::emissionRate)
        .add("burstCount", &ParticleSystem::burstCount)
        .add("lifetime", &ParticleSystem::lifetime)
        .add("lifetimeVariation", &ParticleSystem::lifetimeVariation)
        .add("speed", &ParticleSystem::speed)
        .add("spreadAngle", &ParticleSystem::spreadAngle)
        .add("gravity", &ParticleSystem::gravity)
        .add("size", &ParticleSystem::size)
        .add("color", &ParticleSystem::color)
        .add("texture", &ParticleSystem::texture)
        .add("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace sw
