/*
 * Repeats single-hit casts along one line, restarting just beyond each rejected hit, until the
 * caller's test accepts one or the range runs out. The two tests at the end can serve as that
 * test, and the obstacle test builds on the ground test.
 */
#include "game/flight/ground_ray.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/state/names.h"

namespace sw::game {

namespace {
constexpr int kMostThingsInTheWay = 16;
constexpr float kPast = 0.01f;  // just past a surface, so the next cast does not meet it again
}  // namespace

std::optional<RaycastHit> firstHitThat(Scene& scene, glm::vec3 from, glm::vec3 direction,
                                       float range,
                                       const std::function<bool(const RaycastHit&)>& counts) {
    const glm::vec3 way = glm::normalize(direction);
    // Sixteen rejected hits end the search with no result, even if some range is left.
    for (int pass = 0; pass < kMostThingsInTheWay && range > 0.0f; ++pass) {
        auto hit = raycast(scene, from, way, range);
        if (!hit || counts(*hit)) return hit;
        from = hit->point + way * kPast;
        // The range shrinks by as much as the start advances, so the far end stays put: with range
        // 100 and a rejected hit at 40, the next cast covers 59.99.
        range -= hit->distance + kPast;
    }
    return std::nullopt;
}

bool isGround(const RaycastHit& hit) {
    const SceneObject* o = hit.object.get();
    return o && (dynamic_cast<const HeightFieldCollider*>(hit.collider.get()) ||
                 o->tag() == tags::kAirport);
}

bool isObstacle(const RaycastHit& hit) {
    const SceneObject* o = hit.object.get();
    return isGround(hit) || (o && o->tag() == tags::kScene);
}

}  // namespace sw::game
