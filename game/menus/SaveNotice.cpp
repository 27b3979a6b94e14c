#include "game/menus/SaveNotice.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "game/text/strings.h"

namespace sw::game {

namespace {

using State = PrefStoreStatus::State;

// None while progress reaches the disk (or no disk was asked for).
std::optional<TextId> notSavedText(State state) {
    switch (state) {
        case State::InUse:
            return TextId::SaveInUse;
        case State::CannotWrite:
            return TextId::SaveCannotWrite;
        case State::SavesFailing:
            return TextId::SavesFailing;
        case State::Saving:
        case State::MemoryByChoice:
        case State::Refused:
            break;
    }
    return std::nullopt;
}

}  // namespace

void SaveNotice::onStart() {
    show();
}

void SaveNotice::onFrame() {
    if (prefs().status().changes != shownChanges_) show();
}

void SaveNotice::show() {
    const PrefStoreStatus& status = prefs().status();
    shownChanges_ = status.changes;
    std::string line, englishLine;
    if (const std::optional<TextId> notSaved = notSavedText(status.state)) {
        line = game::text(*notSaved).zh;
        englishLine = game::text(*notSaved).en;
    } else if (!status.keptAs.empty()) {
        const std::string name = std::filesystem::path(status.keptAs).filename().string();
        line = std::string(game::text(TextId::SaveKeptAs).zh) + name;
        englishLine = std::string(game::text(TextId::SaveKeptAs).en) + name;
    }
    // In English the English line is the notice, with nothing beneath.
    if (language(prefs()) == Language::English) {
        line = std::move(englishLine);
        englishLine.clear();
    }
    if (TextLabel3D* label = text.get()) label->text = line;
    if (TextLabel3D* label = english.get()) label->text = englishLine;
    if (SceneObject* shown = panel.get()) shown->setActive(!line.empty());
}

void SaveNotice::describe(Fields<SaveNotice>& f) {
    f.add("panel", &SaveNotice::panel)
        .add("text", &SaveNotice::text)
        .add("english", &SaveNotice::english);
}

}  // namespace sw::game
