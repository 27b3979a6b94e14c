#pragma once
// Where scene objects land on the screen, for the layout tests: the screen rectangle (in
// pixels from the bottom-left) of a flat rectangle on an object's plane, and of what a
// control shows and what takes its touches.

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <ostream>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "engine/visual/sprite_renderer.h"

namespace sw::test {

struct Rect {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    void add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void add(const Rect& r) {
        add(r.lo);
        add(r.hi);
    }
    glm::vec2 size() const { return hi - lo; }
    bool overlaps(const Rect& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.lo.x << ", " << r.lo.y << ")-(" << r.hi.x << ", " << r.hi.y << ")";
}

// The screen rectangle of a flat rectangle on an object's plane: `centre` and `size` in
// the object's own x and y, scaled as the object is.
inline Rect project(const Camera& camera, glm::vec2 screen, const SceneObject& o, glm::vec2 centre,
                    glm::vec2 size) {
    Rect r;
    const glm::vec3 scale = o.lossyScale();
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const glm::vec3 world = o.position() +
                                    o.right() * ((centre.x + sx * size.x) * scale.x) +
                                    o.up() * ((centre.y + sy * size.y) * scale.y);
            r.add(glm::vec2(camera.worldToScreenPoint(world, screen)));
        }
    return r;
}

// What a control shows and what takes its touches: its sprite and its box collider.
inline Rect bounds(const Camera& camera, glm::vec2 screen, const SceneObject& o) {
    Rect r;
    if (const auto* sprite = o.get<SpriteRenderer>())
        r.add(project(camera, screen, o, {0.0f, 0.0f}, sprite->size));
    if (const auto* box = o.get<BoxCollider>())
        r.add(project(camera, screen, o, glm::vec2(box->center), glm::vec2(box->size)));
    return r;
}

}  // namespace sw::test
