/*
 * Runs each module's registration on the one registry passed in: the engine's parts, then the kit,
 * then the game.
 */
#include "app/register_all.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/visual/visual.h"
#include "engine/widgets/widgets.h"
#include "game/register_components.h"
#include "kit/register.h"

namespace sw::app {

// Each module with components scene files may name adds its registration call here.
void registerAllComponents(ComponentRegistry& registry) {
    // main calls this before it checks content or starts either front end, so the types are known
    // by the time scene files are read.
    registerAnimationComponents(registry);
    registerAudioComponents(registry);
    registerCameraComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerVisualComponents(registry);
    registerWidgetComponents(registry);
    kit::registerKitComponents(registry);
    game::registerGameComponents(registry);
}

}  // namespace sw::app
