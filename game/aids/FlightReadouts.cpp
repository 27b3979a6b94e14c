/*
 * Turns the player aircraft's motion into the label's two lines after each frame. onAfterFrame
 * gathers speed, height and language, compares them in their rounded form with what it showed
 * last, and has writeText fill the label only when one of them differs. textFor runs the same
 * writer into a fresh string, so both give the same text.
 */
#include "game/aids/FlightReadouts.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/visual/text_label_3d.h"
#include "game/aids/aid_switch.h"
#include "game/aids/aid_texts.h"
#include "game/flight/ground_ray.h"
#include "game/state/keys.h"
#include "game/text/compose.h"

namespace sw::game {

namespace {
constexpr float kKmhPerUnitASecond = 3.6f;
constexpr int kNoHeight = -1;

int wholeKmh(float speed) {
    return static_cast<int>(std::lround(speed * kKmhPerUnitASecond));
}
int wholeMetres(std::optional<float> height) {
    // Cuts the fraction off, so 85.9 reads 85. The ray goes straight down, so a height it finds is
    // not negative and cannot be taken for kNoHeight.
    return height ? static_cast<int>(std::trunc(*height)) : kNoHeight;
}
}  // namespace

void FlightReadouts::writeText(std::string& out, float speed, std::optional<float> height,
                               Language language) {
    compose(out, say(aid_texts::kSpeed, language), " ", wholeKmh(speed), " ", aid_texts::kSpeedUnit,
            "\n", say(aid_texts::kHeight, language), " ");
    if (height)
        appendText(out, wholeMetres(height));
    else
        appendText(out, aid_texts::kNoGround);
    appendText(out, " ");
    appendText(out, aid_texts::kHeightUnit);
}

std::string FlightReadouts::textFor(float speed, std::optional<float> height, Language language) {
    std::string text;
    writeText(text, speed, height, language);
    return text;
}

void FlightReadouts::onAfterFrame() {
    auto* label = object().get<TextLabel3D>();
    if (!label) return;
    // Set before the aircraft is looked up, so the switch works even while there is none.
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
    // Compares the figures as read, not the raw floats: 120.0 and 120.1 units a second both read
    // 432. shownHeight_ starts at -2, which matches neither a height nor kNoHeight, so the first
    // pass with an aircraft writes.
    if (wholeKmh(speed) == shownSpeed_ && wholeMetres(height) == shownHeight_ && in == shownIn_)
        return;
    shownSpeed_ = wholeKmh(speed);
    shownHeight_ = wholeMetres(height);
    shownIn_ = in;
    writeText(label->text, speed, height, in);
}

}  // namespace sw::game
