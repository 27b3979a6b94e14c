#include "game/aids/FlightReadouts.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/visual/text_label_3d.h"
#include "game/aids/aid_switch.h"
#include "game/aids/aid_texts.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"

namespace sw::game {

namespace {
constexpr float kKmhPerUnitASecond = 3.6f;
constexpr int kNoHeight = -1;

int wholeKmh(float speed) {
    return static_cast<int>(std::lround(speed * kKmhPerUnitASecond));
}
int wholeMetres(std::optional<float> height) {
    return height ? static_cast<int>(std::trunc(*height)) : kNoHeight;
}
}  // namespace

std::string FlightReadouts::textFor(float speed, std::optional<float> height, Language language) {
    std::string text = std::string(say(aid_texts::kSpeed, language)) + " " +
                       std::to_string(wholeKmh(speed)) + " " + std::string(aid_texts::kSpeedUnit) +
                       "\n" + std::string(say(aid_texts::kHeight, language)) + " ";
    text += height ? std::to_string(wholeMetres(height)) : std::string(aid_texts::kNoGround);
    return text + " " + std::string(aid_texts::kHeightUnit);
}

void FlightReadouts::onAfterFrame() {
    auto* label = object().get<TextLabel3D>();
    if (!label) return;
    showPart(label, aidShown(prefs(), keys::kAidReadoutsOff));
    const SceneObject* aircraft = player_.get(scene());
    if (!aircraft) return;
    const auto* body = aircraft->get<RigidBody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    std::optional<float> height;
    if (const auto ground = firstHitThat(scene(), aircraft->position(), {0.0f, -1.0f, 0.0f},
                                         kGroundReach, isGround))
        height = aircraft->position().y - ground->point.y;
    const Language in = language(prefs());
    if (wholeKmh(speed) == shownSpeed_ && wholeMetres(height) == shownHeight_ && in == shownIn_)
        return;
    shownSpeed_ = wholeKmh(speed);
    shownHeight_ = wholeMetres(height);
    shownIn_ = in;
    label->text = textFor(speed, height, in);
}

}  // namespace sw::game
