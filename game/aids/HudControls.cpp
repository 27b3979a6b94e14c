/*
 * Tells which parts of the HUD view are taken, as a list of rectangles or as a yes or no for one
 * rectangle. Both measure afresh through HudView::cover and pass over empty references and
 * inactive objects, so an empty list leaves everything clear.
 */
#include "game/aids/HudControls.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace sw::game {

void HudControls::covers(const HudView& view, std::vector<HudRect>& out) const {
    out.clear();
    for (const ObjectRef& entry : controls)
        if (const SceneObject* o = entry.get(); o && o->activeInHierarchy())
            out.push_back(view.cover(*o));
}

bool HudControls::clear(const HudView& view, const HudRect& r) const {
    return std::none_of(controls.begin(), controls.end(), [&](const ObjectRef& entry) {
        const SceneObject* o = entry.get();
        return o && o->activeInHierarchy() && view.cover(*o).overlaps(r);
    });
}

void HudControls::describe(Fields<HudControls>& f) {
    f.add("controls", &HudControls::controls);
}

}  // namespace sw::game
