#pragma once
// Every component and script type the game's files may name, registered once at start-up.

namespace sw {
class ComponentRegistry;
}

namespace sw::app {

void registerAllComponents(ComponentRegistry& registry);

}  // namespace sw::app
