#pragma once
// Keeps an object at a corner or an edge of the view it is drawn in, whatever the screen's
// shape: the HUD's controls under its orthographic camera, the briefing's skip button in
// front of its camera's lens.
//
// The object is a child of the camera (or of an object lined up with it), so its local
// x and y are the view's axes. `halfHeight` is half the view's height at the object's
// plane in those units: for an orthographic camera its orthographicSize, for a
// perspective one the object's distance times the tangent of half the field of view. The
// view is that tall on every screen at least as wide as the camera's minimumAspect, so
// controls sized in view units scale with the screen's height, the short side of a
// landscape screen; its half-width is halfHeight times the screen's aspect. On a narrower
// (taller) screen the camera keeps the width and grows the view taller
// (Camera::widening), and the anchor, finding that camera among its object's parents,
// keeps to the taller view's edges.
//
// `anchor` names the point of the view the object keeps to ("upperLeft" ... "lowerRight",
// as text anchors do) and `offset` is added to it, in view units (a lower-left control
// gives a positive offset to stand inside the screen). With `horizontal` or `vertical`
// off that axis of the local position is left alone: the throttle lever keeps its travel
// in the camera's height and is anchored sideways only. The object is placed when it is
// enabled and again whenever the screen's size changes; its colliders follow it.
//
// Scene-file name: "ScreenAnchor".

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/visual/text_anchor.h"

namespace sw {

class ScreenAnchor : public Component {
  public:
    std::string anchor = "middleCenter";
    glm::vec2 offset{0.0f, 0.0f};
    float halfHeight = 6.0f;
    bool horizontal = true;
    bool vertical = true;

    TextAnchor anchorPoint() const { return textAnchorFromName(anchor, TextAnchor::MiddleCenter); }
    // The local position `local` becomes on a screen of this shape (width / height), in a
    // view `widening` times taller than 2 · halfHeight.
    glm::vec3 placed(glm::vec3 local, float aspect, float widening = 1.0f) const;
    // Places the object for the engine's screen now.
    void place();

    void onEnable() override;
    void onFrame() override;
    static void describe(Fields<ScreenAnchor>& f);

  private:
    glm::vec2 placedFor_{0.0f, 0.0f};  // the screen size it was last placed for
};

}  // namespace sw
