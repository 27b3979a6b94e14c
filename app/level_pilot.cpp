#include "app/level_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/interaction/screen_point.h"
#include "engine/runtime/engine.h"
#include "game/flight/FlakGun.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"
#include "game/state/names.h"

namespace sw::app {

namespace {
constexpr int kLeverFinger = 0;
constexpr int kSteeringFinger = 1;
constexpr int kFireFinger = 2;  // the briefing's skip button too

constexpr float kLeverStep = 5.0f;  // pixels the lever finger moves up a frame
constexpr int kLeverFrames = 30;    // the most frames it pushes
constexpr float kFullThrottle = 60.0f;

// The attack: line up on the target at cruise height above it, dive once it lies far
// enough below the horizon and nearly ahead, pull out before the ground (or when too
// close), fly out to a run-in's length and come round again.
constexpr float kCruiseHeight = 230.0f;
constexpr float kDiveAngle = 0.18f;  // radians below the horizon
constexpr float kDiveCone = 0.4f;    // radians off the nose
constexpr float kPullOutHeight = 14.0f;
constexpr float kSecondsToGround = 1.5f;  // at the rate it sinks
constexpr float kPullOutRange = 150.0f;
constexpr float kRunIn = 850.0f;
constexpr float kClimbAway = 0.25f;  // radians
constexpr float kSteepClimb = 0.6f;  // away from a hillside ahead
constexpr float kFireRange = 1100.0f;
constexpr int kFramesBetweenShots = 10;
constexpr float kGunFirst = 0.4f;  // a gun counts as this much nearer

// The steering law. Far off the nose: roll the wanted way straight above the nose (and
// pull) or straight below it (and push). Near the nose: the stick straight toward it (a
// sideways push rolls and yaws). Both are damped by how fast the errors close, since the
// stick sets turn rates that build up over about a second.
constexpr float kFarOff = 0.5f;  // radians
constexpr float kRollGain = 1.0f, kRollDamping = 0.5f;
constexpr float kPullGain = 1.5f;
constexpr float kAimGain = 3.0f, kAimDamping = 1.4f;
constexpr float kFingerSpeed = 0.5f;  // pixels a frame that read as a full stick

// The steering finger's place: the lower-left quarter's open middle, in screen shares.
constexpr glm::vec2 kSteeringHome{0.27f, 0.30f};
constexpr float kSteeringRoam = 0.12f;  // how far it may wander before it is put back

void placeFinger(InputTracker& input, int finger, const std::optional<glm::vec2>& at) {
    if (at) input.fingerDown(finger, *at);
}

std::optional<glm::vec2> placeOf(Scene& scene, std::string_view name) {
    std::string why;
    return screenPointOfObject(scene, std::string(name), why);
}
}  // namespace

void LevelPilot::attach(Engine& engine) {
    engine.addInputFeed([this, &engine](std::uint64_t, InputTracker& input) {
        if (Scene* scene = engine.scene()) fly(engine, *scene, input);
    });
}

void LevelPilot::restart(const Scene& scene) {
    // The engine dropped the fingers with the old scene: the hands start empty too.
    *this = LevelPilot{};
    sceneSerial_ = scene.serial();
}

void LevelPilot::fly(Engine& engine, Scene& scene, InputTracker& input) {
    hands_.apply(decide(engine, scene), engine, scene, input);
}

PilotControls LevelPilot::decide(Engine& engine, Scene& scene) {
    if (scene.serial() != sceneSerial_) restart(scene);
    ++frames_;
    ++phaseFrames_;
    const auto next = [this](Phase p) {
        phase_ = p;
        phaseFrames_ = 0;
    };
    PilotControls controls;
    switch (phase_) {
        case Phase::Briefing:
            // The skip button, tapped as soon as it is there and then once a second.
            controls.skipBriefing = phaseFrames_ % 60 == 1;
            if (placeOf(scene, "Lever")) next(Phase::Throttle);
            break;
        case Phase::Throttle:
            controls.pushLever = engine.prefs().getFloat(game::keys::kThrottle) < kFullThrottle &&
                                 phaseFrames_ <= kLeverFrames;
            if (!controls.pushLever) next(Phase::Runway);
            break;
        case Phase::Runway:
            if (engine.prefs().getInt(game::keys::kOnrunway) == 0) next(Phase::Flight);
            break;
        case Phase::Flight:
            if (SceneObject* aircraft = scene.findWithTag(game::tags::kPlayer)) {
                controls.stick = stick(engine, scene, *aircraft);
                controls.fire = shouldFire(engine, *aircraft);
            }
            break;
    }
    return controls;
}

SceneObject* LevelPilot::chooseTarget(Scene& scene, const SceneObject& aircraft) {
    if (SceneObject* kept = target_.get(); kept && kept->activeInHierarchy()) return kept;
    std::vector<SceneObject*> targets;
    scene.findAllWithTag(game::tags::kTarget, targets);
    SceneObject* best = nullptr;
    float bestCost = 0.0f;
    for (SceneObject* t : targets) {
        const glm::vec3 to = t->position() - aircraft.position();
        const float distance = glm::length(to);
        if (distance < 1.0f) continue;
        // Near ones first, those ahead before those behind, and a gun that shoots back
        // before anything else near it.
        const float ahead = glm::dot(to / distance, aircraft.forward());
        const float threat = t->get<game::FlakGun>() ? kGunFirst : 1.0f;
        const float cost = distance * (2.0f - ahead) * threat;
        if (!best || cost < bestCost) best = t, bestCost = cost;
    }
    target_ = best;
    return best;
}

glm::vec3 LevelPilot::wantedHeading(Scene& scene, const SceneObject& aircraft,
                                    const SceneObject& target, glm::vec3 velocity) {
    const glm::vec3 at = aircraft.position();
    const glm::vec3 to = target.position() - at;
    const glm::vec2 flat{to.x, to.z};
    const float range = glm::length(flat);
    float ground = 0.0f;
    if (auto below = game::firstHitThat(scene, at, {0.0f, -1.0f, 0.0f}, 2000.0f, game::isGround))
        ground = below->point.y;
    const float height = at.y - ground;
    // A hillside ahead, as near as the ground below may come: climb away from it too.
    const float speed = glm::length(velocity);
    const bool hillAhead =
        speed > 1.0f &&
        game::firstHitThat(scene, at, velocity, speed * kSecondsToGround * 1.5f, game::isObstacle)
            .has_value();
    const glm::vec3 nose = aircraft.forward();
    const glm::vec2 noseFlat = glm::length(glm::vec2(nose.x, nose.z)) > 1e-3f
                                   ? glm::normalize(glm::vec2(nose.x, nose.z))
                                   : glm::vec2(0.0f, 1.0f);
    const float cruise = std::max(target.position().y, ground) + kCruiseHeight;
    const float sinking = std::max(-velocity.y, 0.0f);
    const bool groundNear =
        height < kPullOutHeight || height < sinking * kSecondsToGround || hillAhead;

    switch (attack_) {
        case Attack::Approach:
            // Dive once the target lies far enough below the horizon and the aircraft is
            // headed nearly at it.
            if (std::atan2(-to.y, range) > kDiveAngle && range > 1e-3f &&
                glm::dot(flat / range, noseFlat) > std::cos(kDiveCone))
                attack_ = Attack::Dive;
            else if (range < 0.6f * kRunIn && glm::dot(glm::normalize(to), nose) < 0.8f)
                attack_ = Attack::Extend;  // too close to line up: out and back
            break;
        case Attack::Dive:
            if (groundNear || range < kPullOutRange) attack_ = Attack::Extend;
            break;
        case Attack::Extend:
            if (range > kRunIn && at.y > cruise - 10.0f) attack_ = Attack::Approach;
            break;
    }
    if (groundNear && attack_ != Attack::Extend) attack_ = Attack::Extend;

    const auto flight = [](glm::vec2 way, float climb) {
        return glm::normalize(
            glm::vec3(way.x * std::cos(climb), std::sin(climb), way.y * std::cos(climb)));
    };
    // Up or down toward the cruise height, gently.
    const float climb = std::clamp(0.02f * (cruise - at.y), -0.25f, kClimbAway);
    switch (attack_) {
        case Attack::Dive:
            return glm::normalize(to);
        case Attack::Extend:
            return flight(noseFlat, hillAhead ? kSteepClimb : groundNear ? kClimbAway : climb);
        case Attack::Approach:
        default:
            return flight(range > 1e-3f ? flat / range : noseFlat, climb);
    }
}

glm::vec2 LevelPilot::stick(Engine& engine, Scene& scene, const SceneObject& aircraft) {
    SceneObject* target = chooseTarget(scene, aircraft);
    const glm::vec3 velocity =
        frames_ > kRateWindow ? (aircraft.position() - samples_[frames_ % kRateWindow].position) /
                                    (engine.clock().frameTime() * static_cast<float>(kRateWindow))
                              : aircraft.forward();
    const glm::vec3 wanted =
        target ? wantedHeading(scene, aircraft, *target, velocity) : aircraft.forward();

    // The wanted way in the aircraft's own frame: to the right of the nose and above it.
    const glm::quat r = aircraft.rotation();
    const glm::vec3 local = glm::inverse(r) * wanted;
    const float ahead = std::max(local.z, 0.05f);
    const glm::vec2 error{std::atan2(local.x, ahead), std::atan2(local.y, ahead)};
    const glm::vec3 right = r * glm::vec3(1, 0, 0), up = r * glm::vec3(0, 1, 0);
    const float bank = std::atan2(-right.y, up.y);  // right wing down is positive
    // How fast the errors and the roll change, over the last tenth of a second: the
    // aircraft turns in physics steps, not every frame.
    const float dt = engine.clock().frameTime();
    const std::size_t slot = frames_ % kRateWindow;
    const Sample& old = samples_[slot];
    const float window = dt * static_cast<float>(kRateWindow);
    const bool full = frames_ > kRateWindow;
    const glm::vec2 rate = full ? (error - old.error) / window : glm::vec2(0.0f);
    const float rollRate = full ? std::remainder(bank - old.bank, 6.2831853f) / window : 0.0f;
    samples_[slot] = {error, bank, aircraft.position()};

    const float off = std::acos(std::clamp(local.z, -1.0f, 1.0f));
    glm::vec2 command;
    if (off > kFarOff) {
        // Far off: roll until the wanted way lies straight above the nose and pull, or,
        // when it is ahead, straight below and push if that is the shorter roll. Behind,
        // the turn is a level one: the wings stood on edge toward the wanted side.
        glm::vec3 lift = local;
        if (local.z < 0.0f) {
            const glm::vec3 side = glm::inverse(r) * levelTurnSide(aircraft, wanted);
            lift = glm::vec3(side.x, side.y, 0.0f);
        }
        const float above = std::atan2(lift.x, lift.y);
        const float below = std::atan2(-lift.x, -lift.y);
        const bool push = local.z > 0.0f && std::abs(below) < std::abs(above);
        const float roll = push ? below : above;
        command.x = kRollGain * roll - kRollDamping * rollRate;
        const float pull = kPullGain * std::max(std::cos(roll), 0.0f) * std::min(off, 1.0f);
        command.y = push ? -pull : pull;
    } else {
        command = kAimGain * error + kAimDamping * rate;
    }
    return glm::clamp(command, glm::vec2(-1.0f), glm::vec2(1.0f));
}

glm::vec3 LevelPilot::levelTurnSide(const SceneObject& aircraft, glm::vec3 wanted) {
    // Level, square to the nose, on the wanted way's side (the right one straight behind).
    const glm::vec3 nose = aircraft.forward();
    glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), nose);  // the nose's right
    const float len = glm::length(side);
    if (len < 1e-3f) return aircraft.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);  // straight up
    side /= len;
    return glm::dot(side, wanted) < 0.0f ? -side : side;
}

bool LevelPilot::shouldFire(Engine& engine, const SceneObject& aircraft) {
    const SceneObject* target = target_.get();
    if (!target || engine.prefs().getInt(game::keys::kTargetInLine) != 1) return false;
    if (glm::distance(target->position(), aircraft.position()) > kFireRange) return false;
    if (frames_ < lastShot_ + kFramesBetweenShots) return false;
    lastShot_ = frames_;
    return true;
}

void TouchHands::apply(const PilotControls& controls, Engine& engine, Scene& scene,
                       InputTracker& input) {
    // A tap is down this frame and up the next.
    if (tapping_) {
        input.fingerUp(kFireFinger);
        tapping_ = false;
    } else if (controls.skipBriefing || controls.fire) {
        if (const auto at = placeOf(scene, controls.fire ? "fireB" : "skip-01")) {
            input.fingerDown(kFireFinger, *at);
            tapping_ = true;
        }
    }

    if (controls.pushLever) {
        if (!leverDown_) {
            placeFinger(input, kLeverFinger, placeOf(scene, "Lever"));
            leverDown_ = true;
        } else if (const auto at = input.fingerPosition(kLeverFinger)) {
            input.fingerMove(kLeverFinger, *at + glm::vec2(0.0f, kLeverStep));
        }
    } else if (leverDown_) {
        input.fingerUp(kLeverFinger);
        leverDown_ = false;
    }

    if (controls.stick) steer(*controls.stick, engine.screenSize(), input);
}

void TouchHands::steer(glm::vec2 stick, glm::vec2 screen, InputTracker& input) {
    const glm::vec2 home = kSteeringHome * screen;
    if (!steeringDown_) {
        steeringAt_ = home;
        input.fingerDown(kSteeringFinger, steeringAt_);
        steeringDown_ = true;
        return;
    }
    const glm::vec2 off = (steeringAt_ - home) / screen;
    if (std::abs(off.x) > kSteeringRoam || std::abs(off.y) > kSteeringRoam) {
        input.fingerUp(kSteeringFinger);  // put down again in the middle next frame
        steeringDown_ = false;
        return;
    }
    // A rightward finger rolls right; a downward one (y falls) pulls the nose up.
    steeringAt_ += glm::vec2(stick.x, -stick.y) * kFingerSpeed;
    input.fingerMove(kSteeringFinger, steeringAt_);
}

}  // namespace sw::app
