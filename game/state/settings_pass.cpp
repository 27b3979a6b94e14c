/*
 * Carries the player's options into the engine and the running scene's texts. The frame pass reads
 * the store every time, but each scene remembers the size and language last applied, so its labels
 * are touched only when one of them differs. Sound levels have no such memory and are simply
 * written again each frame.
 */
#include "game/state/settings_pass.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/visual/text_label_3d.h"
#include "engine/visual/ui_text.h"
#include "game/state/player_settings.h"
#include "game/text/strings.h"

namespace sw::game {

namespace {

// What the pass last did to one scene's texts, with the labels and their written sizes.
class SceneTexts : public SceneSystem {
  public:
    explicit SceneTexts(Scene&) {}

    // This size and language are the ones scenes are written in, so a new scene compares equal to
    // default options and is left alone.
    int percent = 100;  // the size the labels show at
    Language language = Language::Chinese;
    bool noted = false;
    std::vector<std::pair<Ref<TextLabel3D>, float>> labels;
    std::vector<std::pair<Ref<UiText>, int>> uiTexts;
};

// Has to run once, before any scaling: a second walk would take scaled sizes for written ones.
void noteLabels(Scene& scene, SceneTexts& texts) {
    scene.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (auto* label = dynamic_cast<TextLabel3D*>(c.get()))
                texts.labels.emplace_back(label, label->characterSize);
            if (auto* ui = dynamic_cast<UiText*>(c.get()))
                texts.uiTexts.emplace_back(ui, ui->fontSize);
        }
    });
    texts.noted = true;
}

void applySize(SceneTexts& texts, int percent) {
    // Always starts from the written size: 30 at 120 percent shows as 36 and returns to exactly 30
    // at 100. Scaling the current size instead would let the rounding of whole font sizes add up.
    const float factor = static_cast<float>(percent) / 100.0f;
    for (const auto& [label, written] : texts.labels)
        if (TextLabel3D* l = label.get()) l->characterSize = written * factor;
    for (const auto& [ui, written] : texts.uiTexts)
        if (UiText* u = ui.get())
            u->fontSize = static_cast<int>(std::lround(static_cast<float>(written) * factor));
    texts.percent = percent;
}

void applyLanguage(SceneTexts& texts, Language language) {
    const auto translate = [language](std::string& text) {
        // A text the table lacks, such as a number, stays as it is.
        if (const Text* found = findText(text)) text = found->in(language);
    };
    for (const auto& entry : texts.labels)
        if (TextLabel3D* l = entry.first.get()) translate(l->text);
    for (const auto& entry : texts.uiTexts)
        if (UiText* u = entry.first.get()) translate(u->text);
    texts.language = language;
}

void applyTexts(Scene& scene, int percent, Language language) {
    SceneTexts& texts = scene.system<SceneTexts>();
    if (texts.percent == percent && texts.language == language) return;
    if (!texts.noted) noteLabels(scene, texts);
    if (texts.percent != percent) applySize(texts, percent);
    if (texts.language != language) applyLanguage(texts, language);
}

}  // namespace

void applySoundMix(Engine& engine) {
    const SoundMix mix = soundMix(engine.prefs());
    engine.soundLevels() = {mix.music, mix.effects};
}

void addPlayerSettingsPass(Engine& engine) {
    applySoundMix(engine);
    engine.addFramePass([&engine](Scene& scene) {
        applySoundMix(engine);
        applyTexts(scene, options::kTextSize.read(engine.prefs()), language(engine.prefs()));
    });
}

}  // namespace sw::game
