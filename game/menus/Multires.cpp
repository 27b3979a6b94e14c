/*
 * At start, stretches its object's horizontal scale and offset from the 800:480 aspect to the
 * screen's.
 */
#include "game/menus/Multires.h"

#include "engine/runtime/engine.h"

namespace sw::game {

void Multires::onStart() {
    x = 800.0f;
    y = 480.0f;
    const float w = engine().screenSize().x;
    const float h = engine().screenSize().y;
    engine().setScreenOrientation(ScreenOrientation::LandscapeLeft);
    render = object().get<SpriteRenderer>();
    // Single precision in this order, so an 800x480 screen changes nothing.
    glm::vec3 scale = object().localScale();
    // On a 1000x500 screen a scale of 1 becomes 1000 * 0.6 / 500 = 1.2. The result overwrites the
    // input, so a second run would stretch again.
    scale.x = w * (scale.x * 480.0f / 800.0f) / h;
    object().setLocalScale(scale);
    glm::vec3 position = object().localPosition();
    position.x = w * (position.x * 480.0f / 800.0f) / h;
    object().setLocalPosition(position);
}

void Multires::describe(Fields<Multires>& f) {
    f.add("x", &Multires::x).add("y", &Multires::y).add("render", &Multires::render);
}

}  // namespace sw::game
