#pragma once
// What a first-contact hook learns about the collision that began.

#include <glm/vec3.hpp>

#include "engine/core/handle.h"

namespace sw {

class SceneObject;
class Component;

struct Contact {
    SceneObject* other = nullptr;  // the object hit (valid during the hook)
    ObjectHandle otherHandle;      // to keep beyond the hook
    Component* otherCollider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // pointing from the other object towards this one
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace sw
