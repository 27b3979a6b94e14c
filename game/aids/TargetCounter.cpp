/*
 * Shows the count of remaining targets read from the preferences. onAfterFrame remembers the count
 * and language it last wrote and calls writeText, which textFor shares, only when needed.
 */
#include "game/aids/TargetCounter.h"

#include <algorithm>

#include "engine/visual/text_label_3d.h"
#include "game/aids/aid_switch.h"
#include "game/aids/aid_texts.h"
#include "game/state/keys.h"
#include "game/text/compose.h"

namespace sw::game {

std::string TargetCounter::textFor(int left, Language language) {
    std::string text;
    writeText(text, left, language);
    return text;
}

void TargetCounter::writeText(std::string& out, int left, Language language) {
    // A negative count reads 0.
    compose(out, say(aid_texts::kTargetsLeft, language), " ", std::max(left, 0));
}

void TargetCounter::onAfterFrame() {
    auto* label = object().get<TextLabel3D>();
    if (!label) return;
    showPart(label, aidShown(prefs(), keys::kAidTargetCounterOff));
    const int left = prefs().getInt(keys::kTargetsRemaining);
    const Language in = language(prefs());
    // The empty check fills a blank label even when the count and language match the remembered
    // ones.
    if (left == shown_ && in == shownIn_ && !label->text.empty()) return;
    shown_ = left;
    shownIn_ = in;
    writeText(label->text, left, in);
}

}  // namespace sw::game
