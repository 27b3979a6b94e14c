#pragma once
// The flight HUD's view as the player aids see it: the HUD camera's orthographic view, in
// its own units (x right, y up, the origin at the screen's centre, as the ScreenAnchor
// places the controls), and where a point of the world shows in it through the camera
// that draws the world. Both cameras cover the whole screen, so a point's place on the
// world camera's screen is its place in the HUD's view.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace sw {
class Camera;
class SceneObject;
}  // namespace sw

namespace sw::game {

// A rectangle in the HUD's view units.
struct HudRect {
    glm::vec2 lo{0.0f}, hi{0.0f};

    static HudRect around(glm::vec2 centre, glm::vec2 size) {
        return {centre - size * 0.5f, centre + size * 0.5f};
    }
    bool overlaps(const HudRect& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    HudRect grown(glm::vec2 by) const { return {lo - by, hi + by}; }
};

// Where a point of the world lies for the player: on the screen at `point`, or off it in
// the direction of `point` from the screen's centre (`point` then gives only the way, for a
// point behind the camera too, where a plain projection would mirror it).
struct Sighting {
    bool onScreen = false;
    glm::vec2 point{0.0f};
};

class HudView {
  public:
    // The HUD camera's view on the engine's screen now; none before the screen has a size.
    static std::optional<HudView> of(const Camera& hud);

    glm::vec2 halfSize() const { return half_; }
    // A point of the world seen through `world`, the camera that draws it.
    Sighting sight(const Camera& world, glm::vec3 point) const;
    // A world point's place in the view, and back: `depth` ahead of the HUD camera.
    glm::vec2 toView(glm::vec3 world) const;
    glm::vec3 toWorld(glm::vec2 at, float depth) const;
    // What an object of the HUD covers: its sprite, its box collider and its 3D text (each
    // character counted as wide as it is tall, the widest it draws), those that are on.
    HudRect cover(const SceneObject& o) const;

  private:
    HudView(const Camera& hud, glm::vec2 screen, glm::vec2 half)
        : hud_(&hud), screen_(screen), half_(half) {}

    const Camera* hud_;
    glm::vec2 screen_;
    glm::vec2 half_;
};

}  // namespace sw::game
