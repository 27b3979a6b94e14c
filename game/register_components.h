#pragma once
// The game's scripts under the names scene files use for them.

namespace sw {
class ComponentRegistry;
}

namespace sw::game {

void registerGameComponents(ComponentRegistry& registry);

}  // namespace sw::game
