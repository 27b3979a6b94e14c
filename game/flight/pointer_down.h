#pragma once
// Whether the pointer went down on an object's collider this frame. The object under the
// pointer is the first collider hit through the enabled cameras, the highest depth
// first, each seeing only its own layers and only inside its viewport; the first camera
// whose ray hits anything decides, as a HUD drawn over the view would.

namespace sw {
class SceneObject;
}

namespace sw::game {

bool pointerWentDownOn(const SceneObject& object);

}  // namespace sw::game
