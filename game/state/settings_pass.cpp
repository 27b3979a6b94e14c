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

namespace sw::game {

namespace {

// What the pass last did to one scene, with the written sizes of its texts.
class SceneTextSizes : public SceneSystem {
  public:
    explicit SceneTextSizes(Scene&) {}

    int percent = 100;  // the size the labels show at
    bool noted = false;
    std::vector<std::pair<Ref<TextLabel3D>, float>> labels;
    std::vector<std::pair<Ref<UiText>, int>> uiTexts;
};

void noteWrittenSizes(Scene& scene, SceneTextSizes& sizes) {
    scene.forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (auto* label = dynamic_cast<TextLabel3D*>(c.get()))
                sizes.labels.emplace_back(label, label->characterSize);
            if (auto* ui = dynamic_cast<UiText*>(c.get()))
                sizes.uiTexts.emplace_back(ui, ui->fontSize);
        }
    });
    sizes.noted = true;
}

void applyTextSize(Scene& scene, int percent) {
    SceneTextSizes& sizes = scene.system<SceneTextSizes>();
    if (sizes.percent == percent) return;
    if (!sizes.noted) noteWrittenSizes(scene, sizes);
    const float factor = static_cast<float>(percent) / 100.0f;
    for (const auto& [label, written] : sizes.labels)
        if (TextLabel3D* l = label.get()) l->characterSize = written * factor;
    for (const auto& [ui, written] : sizes.uiTexts)
        if (UiText* u = ui.get())
            u->fontSize = static_cast<int>(std::lround(static_cast<float>(written) * factor));
    sizes.percent = percent;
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
        applyTextSize(scene, options::kTextSize.read(engine.prefs()));
    });
}

}  // namespace sw::game
