#include "game/flight/briefing_view.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"

namespace sw::game {

namespace {

// Degrees above the target's horizon, lowest first: a low view shows a target's shape best.
constexpr float kElevations[] = {30.0f, 45.0f, 60.0f};
// Turns away from the camera's side, nearest first, so the camera swings round no more
// than it has to.
constexpr float kBearingTurns[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
// Far above anything a level stands on its ground.
constexpr float kProbeHeight = 2000.0f;

// The top of whatever stands under `point`, if anything does.
std::optional<float> groundUnder(Scene& scene, glm::vec3 point) {
    const auto hit = raycast(scene, point + kWorldUp * kProbeHeight, -kWorldUp);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

bool roomUnder(Scene& scene, glm::vec3 point) {
    const std::optional<float> ground = groundUnder(scene, point);
    return !ground || point.y >= *ground + kBriefingClearance;
}

// From `point` the camera sees the target: the first thing on the way is the target, or
// nothing.
bool inSight(Scene& scene, const SceneObject& target, glm::vec3 point) {
    const glm::vec3 along = target.position() - point;
    const auto hit = raycast(scene, point, glm::normalize(along), glm::length(along));
    return !hit ||
           (hit->object && (hit->object.get() == &target || hit->object->isDescendantOf(target)));
}

}  // namespace

glm::vec3 briefingViewOffset(Scene& scene, const SceneObject& target, glm::vec3 cameraAt) {
    glm::vec3 side = cameraAt - target.position();
    side.y = 0.0f;
    // From straight above, come from the south, the runway's end of a level.
    side = glm::length(side) > 0.001f ? glm::normalize(side) : -kWorldForward;
    for (const float elevation : kElevations) {
        for (const float turn : kBearingTurns) {
            const glm::vec3 bearing = glm::angleAxis(glm::radians(turn), kWorldUp) * side;
            const float e = glm::radians(elevation);
            const glm::vec3 offset =
                (bearing * std::cos(e) + kWorldUp * std::sin(e)) * kBriefingViewDistance;
            const glm::vec3 point = target.position() + offset;
            if (inSight(scene, target, point) && roomUnder(scene, point)) return offset;
        }
    }
    return kWorldUp * kBriefingViewDistance;
}

glm::vec3 keptAboveGround(Scene& scene, glm::vec3 point) {
    if (const std::optional<float> ground = groundUnder(scene, point))
        point.y = std::max(point.y, *ground + kBriefingClearance);
    return point;
}

}  // namespace sw::game
