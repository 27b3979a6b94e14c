#pragma once
// The built-in pilot of a level: flies it through the touch interface only, as a player
// does, from what a player sees on the screen. It skips the briefing, pushes the throttle
// lever to the top, rolls down the runway, then climbs, turns toward the nearest target
// still standing, dives on it and taps the fire button while the aiming line holds a
// target, pulling out before the ground; then the next target, until the mission ends.
//
// The pilot's mind decides each frame what to do with the controls; its hands carry it
// out, on the touch screen by default.

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/ref.h"

namespace sw {
class Engine;
class InputTracker;
class Scene;
class SceneObject;
}  // namespace sw

namespace sw::app {

// What the pilot does with the controls in one frame.
struct PilotControls {
    bool skipBriefing = false;       // tap the briefing's skip button
    bool pushLever = false;          // push the throttle lever up; let go once it is not
    std::optional<glm::vec2> stick;  // in flight: right and nose up, -1 to 1 each
    bool fire = false;               // tap the fire button
};

// The pilot's hands on a touch screen: finger 0 on the lever, finger 1 the steering
// finger in the lower-left quarter (it moves at the stick rate wanted, and is put down
// again in the middle when it nears the quarter's edge), finger 2 taps the buttons.
class TouchHands {
  public:
    void apply(const PilotControls& controls, Engine& engine, Scene& scene, InputTracker& input);

  private:
    void steer(glm::vec2 stick, glm::vec2 screen, InputTracker& input);

    bool tapping_ = false;
    bool leverDown_ = false;
    bool steeringDown_ = false;
    glm::vec2 steeringAt_{0.0f};
};

class LevelPilot {
  public:
    enum class Phase { Briefing, Throttle, Runway, Flight };

    // Flies every level `engine` enters from now on; the pilot must outlive its frames.
    void attach(Engine& engine);
    // Feeds this frame's touches for the level in `scene`; a scene without the flight
    // HUD (a menu) gets nothing. A new scene starts the pilot afresh.
    void fly(Engine& engine, Scene& scene, InputTracker& input);
    // The pilot's mind alone, for other hands (a keyboard): what to do this frame.
    PilotControls decide(Engine& engine, Scene& scene);

  private:
    void restart(const Scene& scene);
    // The stick wanted now, from where the nose is and where it should go.
    glm::vec2 stick(Engine& engine, Scene& scene, const SceneObject& aircraft);
    static glm::vec3 levelTurnSide(const SceneObject& aircraft, glm::vec3 wanted);
    bool shouldFire(Engine& engine, const SceneObject& aircraft);
    SceneObject* chooseTarget(Scene& scene, const SceneObject& aircraft);
    // Where the nose should point, in the world: toward the target, above the ground.
    glm::vec3 wantedHeading(Scene& scene, const SceneObject& aircraft, const SceneObject& target,
                            glm::vec3 velocity);

    TouchHands hands_;
    std::uint32_t sceneSerial_ = 0;
    Phase phase_ = Phase::Briefing;
    std::uint64_t frames_ = 0;  // frames flown in this scene
    std::uint64_t phaseFrames_ = 0;
    ObjectRef target_;
    // The run at the target: line up at cruise height, dive, then out and round again.
    enum class Attack { Approach, Dive, Extend };
    Attack attack_ = Attack::Approach;
    // The steering errors and the bank of the last frames, for their rates.
    static constexpr std::size_t kRateWindow = 6;  // a tenth of a second: five physics steps
    struct Sample {
        glm::vec2 error{0.0f};
        float bank = 0.0f;
        glm::vec3 position{0.0f};
    };
    std::array<Sample, kRateWindow> samples_{};
    std::uint64_t lastShot_ = 0;
};

}  // namespace sw::app
