#pragma once
// The mission-type screen's swipe surface, on the object named "Background": any collider
// under the finger serves. A flick steps the mission type (VehicleSelection1's silent
// steps) by the rule in SwipeSurface and turns the three-slot carousel one slot; the
// screen's previous and next buttons turn it too (leftSwipe, rightSwipe). Each frame the
// three slots' contents glide toward their goal positions by a critically damped
// smooth-damp, each with its own velocity: one velocity shared by the three would carry
// each slot's pull into the others, and the contents would wander instead of settling.
//
// flagg gates the gesture and waitt sets it two seconds after each decided touch, as does
// any touch that begins; nothing clears it, so flicks are never blocked.

#include <array>
#include <glm/vec3.hpp>

#include "game/menus/SwipeSurface.h"
#include "game/menus/VehicleSelection1.h"

namespace sw::game {

class swipeme : public SwipeSurface {
  public:
    static constexpr float kDefaultSmoothTime = 200.0f;  // seconds; scenes set their own
    static constexpr double kWait = 2.0;

    ObjectRef target1, target2, target3;
    float smoothTime = kDefaultSmoothTime;

    void onStart() override;
    void onFrame() override;

    // Turn the carousel one slot: the goals become the slots' current positions, read now,
    // so a turn during a turn starts from where the contents are.
    void rightSwipe();
    void leftSwipe();

    static void describe(Fields<swipeme>& f);

  private:
    void decided(int direction) override;
    void damp();
    Routine waitt();

    std::array<glm::vec3, 3> velocity{};
    glm::vec3 position1{0.0f}, position2{0.0f}, position3{0.0f};
    bool flagg = true;
    Ref<VehicleSelection1> vcl;
};

}  // namespace sw::game
