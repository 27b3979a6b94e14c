#pragma once
// Desktop play with the keyboard, as scene data: the screen areas the keys drive through
// the same touch model a phone player uses (the window front end turns held keys into
// fingers there). Scripts that own touch areas tell it where they are, for example at
// their start: `scene().system<KeyboardControls>().lever = {...}`; an area left empty
// takes the default below. Areas are pixels from the BOTTOM-left, like touches.
//
//   arrow keys  a finger drags across `steering` the arrows' way (lifted and put back
//               at the centre when it reaches the edge); default: the lower-left quarter
//   W / S       a finger on `lever` slides up / down along it; the lever stays where it
//               was left; default: a strip at the left edge
//   space       a finger held in the middle of `fire`; default: the bottom third of the
//               right half

#include <glm/vec2.hpp>

#include "engine/core/scene_system.h"

namespace sw {

class Scene;

struct KeyArea {
    float x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class KeyboardControls : public SceneSystem {
  public:
    explicit KeyboardControls(Scene&) {}

    KeyArea steering;
    KeyArea lever;
    KeyArea fire;
    float steeringSpeed = 240.0f;  // pixels a second the steering finger moves
    float leverSpeed = 0.8f;       // lever heights a second

    // The areas for a screen of this size, defaults filled in.
    KeyArea steeringOn(glm::vec2 screen) const {
        return steering.empty() ? KeyArea{0, 0, screen.x / 2, screen.y / 2} : steering;
    }
    KeyArea leverOn(glm::vec2 screen) const {
        return lever.empty()
                   ? KeyArea{screen.x * 0.02f, screen.y * 0.1f, screen.x * 0.06f, screen.y * 0.5f}
                   : lever;
    }
    KeyArea fireOn(glm::vec2 screen) const {
        return fire.empty() ? KeyArea{screen.x / 2, 0, screen.x / 2, screen.y / 3} : fire;
    }
};

}  // namespace sw
