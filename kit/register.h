#pragma once

namespace sw {
class ComponentRegistry;
}

namespace sw::kit {

// The kit's components under their scene-file names.
void registerKitComponents(ComponentRegistry& registry);

}  // namespace sw::kit
