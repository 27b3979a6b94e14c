#pragma once
// The UI controls: components that draw themselves in the GUI pass and tell their object
// when they are clicked, placed on the screen by a WidgetRect on the same object.
//
// Scene-file names: "WidgetRect", "TextureWidget", with the fields of each header.

#include "engine/core/registry.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/widget_rect.h"

namespace sw {

void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace sw
