/*
 * Draws its buttons in each GUI pass and acts in the same pass on the one that reports a click,
 * spawning from a template or removing by name.
 */
#include "game/ads/ads_inhouse_more.h"

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/runtime/engine.h"
#include "game/state/names.h"

namespace sw::game {

namespace {

constexpr float kWidth = 150, kHeight = 100;

// Buttons touch without overlapping: a column at x 10 ends at 160 where the next begins, and rows
// start at 10, 110 and 210.
GuiRect at(float x, float y) {
    return {x, y, kWidth, kHeight};
}

void destroyFirstNamed(Scene& scene, std::string_view name) {
    if (SceneObject* o = scene.find(name)) scene.remove(*o);
}

}  // namespace

void ads_inhouse_more::onGuiPass() {
    Gui& gui = engine().gui();
    if (gui.button(at(10, 10), "inHouse"))
        spawnTemplate(scene(), TemplateRef{std::string(names::kHousead)});
    if (gui.button(at(10, 110), "inHouse / more btn"))
        spawnTemplate(scene(), TemplateRef{std::string(names::kHouseadMoreBtn)});
    if (gui.button(at(10, 210), "destroy inhouse")) {
        // One press removes at most one object of each name, so several copies take several
        // presses. The banner is found because houseadnew gives its top object this name when it
        // starts.
        destroyFirstNamed(scene(), names::kHousead);
        destroyFirstNamed(scene(), names::kHouseadMoreBtn);
    }
    gui.button(at(160, 10), "Admob Int");
    gui.button(at(160, 110), "Banner Ad");
    gui.button(at(160, 210), "Destroy banner");
}

}  // namespace sw::game
