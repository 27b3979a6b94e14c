#include "app/register_all.h"

#include "engine/core/registry.h"
#include "game/register_components.h"

namespace sw::app {

// Each engine module that has components adds its registration call here.
void registerAllComponents(ComponentRegistry& registry) {
    game::registerGameComponents(registry);
}

}  // namespace sw::app
