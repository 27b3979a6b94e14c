/*
 * Shows at most one message about the save: progress not being saved comes first, a damaged save
 * kept aside second, and with neither the panel is hidden. show() does all the drawing; onStart
 * calls it once, and onFrame again only when the store's change counter has moved.
 */
#include "game/menus/SaveNotice.h"

#include <filesystem>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"

namespace sw::game {

namespace {

struct NoticeText {
    std::string_view text;
    std::string_view english;
};

using State = PrefStoreStatus::State;

// Null while progress reaches the disk (or no disk was asked for).
const NoticeText* notSavedText(State state) {
    // Static, so the pointer returned stays valid after the call.
    static constexpr NoticeText kInUse{"另一个游戏正在使用存档，本次进度不会保存",
                                       "Another copy of the game is using the save: progress is "
                                       "not being saved"};
    static constexpr NoticeText kCannotWrite{
        "存档无法写入，本次进度不会保存",
        "The save cannot be written: progress is not being saved"};
    static constexpr NoticeText kSavesFailing{"保存失败，进度没有保存",
                                              "Saving keeps failing: progress is not being saved"};
    switch (state) {
        case State::InUse:
            return &kInUse;
        case State::CannotWrite:
            return &kCannotWrite;
        case State::SavesFailing:
            return &kSavesFailing;
        // Listed without a default, so a compiler that checks enum switches can point out a state
        // added later.
        case State::Saving:
        case State::MemoryByChoice:
        case State::Refused:
            break;
    }
    return nullptr;
}

// Both end in a space because the file name is appended directly.
constexpr NoticeText kKeptAs{"旧存档已损坏，已保留为 ", "An old save was damaged and kept as "};

}  // namespace

void SaveNotice::onStart() {
    show();
}

void SaveNotice::onFrame() {
    if (prefs().status().changes != shownChanges_) show();
}

void SaveNotice::show() {
    const PrefStoreStatus& status = prefs().status();
    // Marks this state as shown; without it onFrame would redraw every frame after the first
    // change.
    shownChanges_ = status.changes;
    std::string line, englishLine;
    if (const NoticeText* notSaved = notSavedText(status.state)) {
        line = notSaved->text;
        englishLine = notSaved->english;
    } else if (!status.keptAs.empty()) {
        // Drops the folders: "saves/old.bak" would show as "old.bak".
        const std::string name = std::filesystem::path(status.keptAs).filename().string();
        line = std::string(kKeptAs.text) + name;
        englishLine = std::string(kKeptAs.english) + name;
    }
    if (TextLabel3D* label = text.get()) label->text = line;
    if (TextLabel3D* label = english.get()) label->text = englishLine;
    // Testing one line is enough, since both are filled together or left empty together.
    if (SceneObject* shown = panel.get()) shown->setActive(!line.empty());
}

void SaveNotice::describe(Fields<SaveNotice>& f) {
    f.add("panel", &SaveNotice::panel)
        .add("text", &SaveNotice::text)
        .add("english", &SaveNotice::english);
}

}  // namespace sw::game
