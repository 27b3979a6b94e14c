#pragma once
// Where the briefing camera shows a target from: close, so that a target of a few units
// fills a fair part of its narrow view, and above it, looking down on it over nothing that
// hides it. Levels put targets on hills, in hollows and beside buildings, so the viewpoint
// is searched: first on the side the camera comes from, low, then higher and from other
// sides, and straight above when nothing else is clear. On its way between targets the
// camera keeps above whatever it flies over.

#include <glm/vec3.hpp>

namespace sw {
class Scene;
class SceneObject;
}  // namespace sw

namespace sw::game {

inline constexpr float kBriefingViewDistance = 35.0f;
inline constexpr float kBriefingClearance = 5.0f;  // the least room under the camera

// The offset from the target's position to the point the camera shows it from, for a
// camera now at `cameraAt`.
glm::vec3 briefingViewOffset(Scene& scene, const SceneObject& target, glm::vec3 cameraAt);

// `point`, raised to kBriefingClearance above what stands under it where it is lower.
glm::vec3 keptAboveGround(Scene& scene, glm::vec3 point);

}  // namespace sw::game
