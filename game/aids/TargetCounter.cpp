#include "game/aids/TargetCounter.h"

#include <algorithm>

#include "engine/visual/text_label_3d.h"
#include "game/aids/aid_switch.h"
#include "game/aids/aid_texts.h"
#include "game/state/keys.h"

namespace sw::game {

std::string TargetCounter::textFor(int left) {
    return std::string(aid_texts::kTargetsLeft) + " " + std::to_string(std::max(left, 0));
}

void TargetCounter::onAfterFrame() {
    auto* label = object().get<TextLabel3D>();
    if (!label) return;
    showPart(label, aidShown(prefs(), keys::kAidTargetCounterOff));
    const int left = prefs().getInt(keys::kTargetsRemaining);
    if (left == shown_ && !label->text.empty()) return;
    shown_ = left;
    label->text = textFor(left);
}

}  // namespace sw::game
