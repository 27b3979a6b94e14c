/*
 * Looks up the tagged player and field each frame and writes the difference of their heights into
 * the label on its own object. textFor goes through the same writeText as the frame path, so both
 * give the same wording and rounding.
 */
#include "game/flight/altitude.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/visual/text_label_3d.h"
#include "game/text/compose.h"
#include "game/text/strings.h"

namespace sw::game {

std::string altitude::textFor(float y, float fieldHeight, Language language) {
    std::string text;
    writeText(text, y, fieldHeight, language);
    return text;
}

void altitude::writeText(std::string& out, float y, float fieldHeight, Language language) {
    // Taken in double precision, then cut toward zero: 5.5 over a field at -194.9807 reads
    // 200, -200 over it reads -5.
    const auto n = static_cast<long long>(
        std::trunc(static_cast<double>(y) - static_cast<double>(fieldHeight)));
    // An integer has no negative zero, so a height of -0.4 reads 0 and not -0.
    compose(out, say(TextId::AltitudeBefore, language), n, " M");
}

void altitude::onFrame() {
    const SceneObject* player = player_.get(scene());
    if (!player) return;
    // With no airport in the scene the field counts as height 0, and N is the aircraft's plain
    // world height.
    const SceneObject* field = field_.get(scene());
    auto* label = object().get<TextLabel3D>();
    if (label)
        writeText(label->text, player->position().y, field ? field->position().y : 0.0f,
                  sw::game::language(prefs()));
}

}  // namespace sw::game
