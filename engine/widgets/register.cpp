/*
 * Ties each widget type to its name in scene files.
 */
#include "engine/widgets/widgets.h"

namespace sw {

void registerWidgetComponents(ComponentRegistry& registry) {
    registry.add<WidgetRect>("WidgetRect");
    registry.add<TextureWidget>("TextureWidget");
}

}  // namespace sw
