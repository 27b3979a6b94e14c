#pragma once
// Where a named object is on the screen, for replay scripts that press buttons by name
// ("@Play button"): the centre of the object's collider (of one on its children if it
// has none, else its position) as seen by the highest-depth enabled camera whose layer
// mask holds the object's layer (the first enabled among equals), in pixels from the
// bottom-left of the engine's screen.

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace sw {

class Scene;

// Nothing, with the reason in error, if there is no active object of that name, no
// camera sees its layer, or the point is behind that camera or off the screen.
std::optional<glm::vec2> screenPointOfObject(Scene& scene, const std::string& name,
                                             std::string& error);

}  // namespace sw
