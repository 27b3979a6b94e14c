/*
 * Adds six visual component types to the registry, each under a text name spelled like its class.
 */
#include "engine/visual/visual.h"

namespace sw {

void registerVisualComponents(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<TextLabel3D>("TextLabel3D");
    registry.add<UiText>("UiText");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<ScreenAnchor>("ScreenAnchor");
}

}  // namespace sw
