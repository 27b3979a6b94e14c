#pragma once
// What a ray cast found: the first collider along the ray.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace sw {

class Collider;

// Bit n of a layer mask stands for object layer n (0 to 31).
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

struct RaycastHit {
    ObjectRef object;  // the collider's object; reads as missing once it is removed
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin along its direction
};

}  // namespace sw
