#pragma once
// The pointer (the mouse, or touch 0 on a phone) as a screen sees it through one camera
// this frame. Menus, pause and results screens ask this of their buttons:
//
//     if (pointerReleasedOn(*camera, ButtonTarget::named(kPlayButton))) play();
//
// or, to act on whatever is under the pointer:
//
//     const CameraPointer p = pointerThrough(*camera);
//     if (p.released && p.hit) open(*p.hit->object);
//
// Most buttons act when the pointer is released over them, so a press that slides off
// the button before it comes up does nothing.

#include <optional>

#include "engine/camera/ray.h"
#include "engine/interaction/button.h"

namespace sw {

struct CameraPointer {
    Ray ray;                        // through the pointer's position
    std::optional<RaycastHit> hit;  // the first collider on the ray, any layer
    bool pressed = false;           // the primary button went down this frame
    bool released = false;          // it came up this frame

    bool pressedOn(const ButtonTarget& button) const { return pressed && button.matches(hit); }
    bool releasedOn(const ButtonTarget& button) const { return released && button.matches(hit); }
};

CameraPointer pointerThrough(const Camera& camera);

// The two button tests without keeping the rest.
bool pointerPressedOn(const Camera& camera, const ButtonTarget& button);
bool pointerReleasedOn(const Camera& camera, const ButtonTarget& button);

}  // namespace sw
