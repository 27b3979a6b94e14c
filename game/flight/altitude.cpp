#include "game/flight/altitude.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/visual/text_label_3d.h"

namespace sw::game {

std::string altitude::textFor(float y) {
    // Summed in double precision, then cut toward zero: -200 reads -5, 5.5 reads 200.
    const auto n = static_cast<long long>(std::trunc(static_cast<double>(y) + kSeaLevelOffset));
    return "高度 " + std::to_string(n) + " M";
}

void altitude::onFrame() {
    const SceneObject* player = player_.get(scene());
    if (!player) return;
    if (auto* label = object().get<TextLabel3D>()) label->text = textFor(player->position().y);
}

}  // namespace sw::game
