/*
 * Ties each scene-file component name to the type built for it.
 */
#include "engine/camera/camera.h"

namespace sw {

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace sw
