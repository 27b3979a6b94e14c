/*
 * Drives the panel from one table of rows: a row's kind decides both how a tap changes the stored
 * value and how that value is shown. A release goes from onFrame, which finds the control under
 * the pointer, to tapped, which matches its parent's name against the table, and on to change,
 * which writes the store and redraws. Values are read from the store at each redraw, so the panel
 * keeps no copy of them; its own state is the page, the fit and the frame it was opened in.
 */
#include "game/menus/OptionsPanel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/interaction/pointer.h"
#include "engine/runtime/engine.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "game/aids/aid_switch.h"
#include "game/state/keys.h"
#include "game/state/player_settings.h"
#include "game/state/settings_pass.h"
#include "game/text/strings.h"

namespace sw::game {

// One row of the panel: its object under "Panel/Rows", the option it shows and how.
struct OptionRow {
    // Switch, Tenths, Percent and TextSize read through `option` without a null test, so a row of
    // these kinds must have one; Aid works on aidOffKey instead.
    enum class Kind {
        Switch,    // on or off; a tap on the value flips it
        Tenths,    // steps of ten percent, "−" and "+"
        Percent,   // steps of the option's own percentages
        TextSize,  // small, normal, large
        Language,  // a tap on the value takes the other language
        Level,     // a tap on the value takes the device's hold as level
        Aid,       // a player aid, shown unless its key is 1; a tap on the value flips it
    };
    // Serves twice: it finds the row's object in the scene, and a tap is matched against it. It
    // must equal the object's name there and be unique across both pages, since tapped() takes the
    // first match.
    std::string_view name;
    const IntOption* option;  // none for the language, the level and the aids
    Kind kind;
    OptionPage page = OptionPage::General;
    std::string_view aidOffKey = {};

    bool hasSteps() const {
        return kind == Kind::Tenths || kind == Kind::Percent || kind == Kind::TextSize;
    }
};

namespace {

using Kind = OptionRow::Kind;

// The order has no effect on the layout, since rows are found by name.
constexpr std::array kOptionRows{
    OptionRow{"Sound", &options::kSound, Kind::Switch},
    OptionRow{"Music", &options::kMusicVolume, Kind::Tenths},
    OptionRow{"Effects", &options::kEffectsVolume, Kind::Tenths},
    OptionRow{"Text size", &options::kTextSize, Kind::TextSize},
    OptionRow{"Language", nullptr, Kind::Language},
    OptionRow{"Left-handed", &options::kLeftHanded, Kind::Switch},
    OptionRow{"Invert pitch", &options::kInvertPitch, Kind::Switch},
    OptionRow{"Pitch sensitivity", &options::kPitchSensitivity, Kind::Percent},
    OptionRow{"Roll sensitivity", &options::kRollSensitivity, Kind::Percent},
    OptionRow{"Tilt steering", &options::kTiltSteering, Kind::Switch},
    OptionRow{"Tilt level", nullptr, Kind::Level},
    OptionRow{"Target arrows", nullptr, Kind::Aid, OptionPage::Aids, keys::kAidTargetArrowsOff},
    OptionRow{"Target counter", nullptr, Kind::Aid, OptionPage::Aids, keys::kAidTargetCounterOff},
    OptionRow{"Lead marker", nullptr, Kind::Aid, OptionPage::Aids, keys::kAidLeadMarkerOff},
    OptionRow{"Readouts", nullptr, Kind::Aid, OptionPage::Aids, keys::kAidReadoutsOff},
    OptionRow{"Weapon", nullptr, Kind::Aid, OptionPage::Aids, keys::kAidWeaponReadoutOff},
};

constexpr std::string_view kPanel = "Panel";
// Each page's rows, in the order of OptionPage.
constexpr std::array<std::string_view, 2> kPages{"Panel/Rows", "Panel/Aids"};
constexpr std::string_view kBack = "Back";
constexpr std::string_view kPageButton = "Page";
constexpr std::string_view kPageLabel = "Panel/Page/Label";
constexpr std::string_view kLess = "Less";
constexpr std::string_view kMore = "More";
constexpr std::string_view kValue = "Value";

// A value that is a button shows as one: green while on, grey while off, blue for the
// language and the level; a value with steps keeps the row's dark box.
const Color kOnColour{0.2f, 0.62f, 0.3f, 1.0f};
const Color kOffColour{0.36f, 0.39f, 0.46f, 1.0f};
const Color kActionColour{0.22f, 0.46f, 0.78f, 1.0f};
const Color kStepsColour{0.12f, 0.19f, 0.3f, 1.0f};

}  // namespace

// The step buttons are set once here, because a row's kind never changes afterwards.
void OptionsPanel::onStart() {
    for (const OptionRow& row : kOptionRows)
        if (SceneObject* r = rowObject(row))
            for (std::string_view step : {kLess, kMore})
                if (SceneObject* button = r->findChild(step)) button->setActive(row.hasSteps());
    showPage(OptionPage::General);
    fitToView();
}

// Null when the page or the row is absent from the scene; callers then skip the row, so a scene
// may leave some out.
SceneObject* OptionsPanel::rowObject(const OptionRow& row) const {
    SceneObject* rows = object().findChild(kPages[static_cast<std::size_t>(row.page)]);
    return rows ? rows->findChild(row.name) : nullptr;
}

void OptionsPanel::showPage(OptionPage page) {
    page_ = page;
    // The index in kPages is compared with the enum's value, so a new page needs its entry at the
    // same place in both.
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (SceneObject* rows = object().findChild(kPages[i]))
            rows->setActive(i == static_cast<std::size_t>(page));
    showValues();
}

SceneObject* OptionsPanel::panel() const {
    return object().findChild(kPanel);
}

bool OptionsPanel::isOpen() const {
    const SceneObject* shown = panel();
    return shown && shown->activeSelf();
}

void OptionsPanel::open() {
    // Tells a real opening from the initial 0 in openedInFrame_, so a panel shown without open()
    // would still take a tap in a frame numbered 0.
    opened_ = true;
    openedInFrame_ = time().frame();
    if (SceneObject* shown = panel()) shown->setActive(true);
    // Ends in showValues(), so values changed elsewhere since the last opening are picked up.
    showPage(OptionPage::General);
    fitToView();
}

void OptionsPanel::back() {
    click();
    if (!returnScene.empty()) {
        engine().loadScene(returnScene);
        return;
    }
    // Only the child is hidden; the root stays active, and with it this script and the source
    // playing the click.
    if (SceneObject* shown = panel()) shown->setActive(false);
    if (SceneObject* to = returnTo.get()) to->setActive(true);
}

void OptionsPanel::onFrame() {
    if (!isOpen()) return;
    // Repeated each frame because the screen can change size while the panel is shown; with the
    // size unchanged it returns early.
    fitToView();
    // Handled before the pointer, and returns, so a release in the same frame cannot act on a
    // panel that has just been left.
    if (escapeGoesBack && input().pressed(Key::Escape)) {
        back();
        return;
    }
    const Camera* through = camera.get();
    // Without a camera no tap can be placed, though Escape above still works.
    if (!through || (opened_ && openedInFrame_ == time().frame())) return;
    const CameraPointer pointer = pointerThrough(*through);
    if (!pointer.released || !pointer.hit) return;
    // The hit may be any collider the camera sees, so one outside this object's own tree is
    // ignored.
    if (const SceneObject* control = pointer.hit->object.get();
        control && control->isDescendantOf(object()))
        tapped(*control);
}

// The two title controls are matched by their own names; the rest count by their parent. A tap on
// "More" under "Music" finds the Music row and passes "More" on to change().
void OptionsPanel::tapped(const SceneObject& control) {
    if (control.name() == kBack) {
        back();
        return;
    }
    if (control.name() == kPageButton) {
        click();
        showPage(page_ == OptionPage::General ? OptionPage::Aids : OptionPage::General);
        return;
    }
    const SceneObject* row = control.parent();
    if (!row) return;
    for (const OptionRow& r : kOptionRows)
        if (row->name() == r.name) {
            // The click follows even when nothing changes, as for a tap on the value of a row with
            // steps.
            change(r, control.name());
            click();
            return;
        }
}

void OptionsPanel::change(const OptionRow& row, const std::string& control) {
    // "Less" gives -1 and "More" 1; any other control gives 0, which the stepped kinds take as
    // nothing to do.
    const int steps = control == kLess ? -1 : control == kMore ? 1 : 0;
    switch (row.kind) {
        case Kind::Switch:
            // 1 - v swaps 0 and 1, so the option has to read as one of these two.
            if (control == kValue) prefs().setInt(row.option->key, 1 - row.option->read(prefs()));
            break;
        case Kind::Tenths:
        case Kind::Percent:
        case Kind::TextSize:
            if (steps != 0) prefs().setInt(row.option->key, row.option->stepped(prefs(), steps));
            break;
        case Kind::Language:
            if (control == kValue)
                chooseLanguage(prefs(), language(prefs()) == Language::Chinese ? Language::English
                                                                               : Language::Chinese);
            break;
        case Kind::Level:
            // Without a tilt sensor there is no hold to take.
            if (control == kValue && input().tiltSensed)
                recalibrateTilt(prefs(), input().acceleration);
            break;
        case Kind::Aid:
            // The key stores the hidden state, the reverse of what the row shows: a shown aid gets
            // 1 and disappears, a hidden one gets 0.
            if (control == kValue)
                prefs().setInt(row.aidOffKey, aidShown(prefs(), row.aidOffKey) ? 1 : 0);
            break;
    }
    // The click that answers the tap is heard at the sound the player just chose.
    applySoundMix(engine());
    // Redraws all rows, not just the tapped one, because a new language changes the words in the
    // others too.
    showValues();
}

void OptionsPanel::showValues() {
    const Language shownIn = language(prefs());
    // The page button names the page it turns to.
    if (const SceneObject* text = object().findChild(kPageLabel))
        if (auto* label = text->get<TextLabel3D>())
            label->text =
                say(page_ == OptionPage::General ? TextId::PageAids : TextId::PageGeneral, shownIn);
    for (const OptionRow& row : kOptionRows) {
        // Each lookup hands null on to the next, so a row lacking its value or label is skipped
        // whole, box colour included.
        const SceneObject* r = rowObject(row);
        const SceneObject* value = r ? r->findChild(kValue) : nullptr;
        const SceneObject* text = value ? value->findChild("Label") : nullptr;
        TextLabel3D* label = text ? text->get<TextLabel3D>() : nullptr;
        if (!label) continue;
        // A switch's value: 1 on, 0 off (an aid is on while shown).
        const int v = row.kind == Kind::Aid ? (aidShown(prefs(), row.aidOffKey) ? 1 : 0)
                      : row.option          ? row.option->read(prefs())
                                            : 0;
        // Aids share the switches' look because v has already been turned round for them: 1 means
        // shown.
        const bool isSwitch = row.kind == Kind::Switch || row.kind == Kind::Aid;
        if (auto* box = value->get<SpriteRenderer>())
            box->color = isSwitch         ? (v == 1 ? kOnColour : kOffColour)
                         : row.hasSteps() ? kStepsColour
                                          : kActionColour;
        switch (row.kind) {
            case Kind::Switch:
            case Kind::Aid:
                label->text = say(v == 1 ? TextId::On : TextId::Off, shownIn);
                break;
            case Kind::Tenths:
                // The store holds tenths, so 7 reads "70%"; the Percent kind below holds the
                // percentage itself.
                label->text = std::to_string(v * 10) + "%";
                break;
            case Kind::Percent:
                label->text = std::to_string(v) + "%";
                break;
            case Kind::TextSize:
                // 100 is the normal size: 99 would read as small and 101 as large.
                label->text = say(v < 100   ? TextId::Small
                                  : v > 100 ? TextId::Large
                                            : TextId::Normal,
                                  shownIn);
                break;
            case Kind::Language:
                label->text = say(TextId::LanguageName, shownIn);
                break;
            case Kind::Level:
                label->text = say(TextId::Recalibrate, shownIn);
                break;
        }
    }
}

// Shrinks the panel about the height `middle`. With width 16, a view 12 wide and middle 2, the
// scale is 0.75 and the panel moves up by 2 * 0.25 = 0.5, so the point at height 2 lands on 0.5 +
// 1.5 = 2 again.
void OptionsPanel::fitToView() {
    const Camera* through = camera.get();
    const glm::vec2 screen = engine().screenSize();
    // The size is remembered only after these tests, so a missing camera or a screen without
    // height is tried again at the next call.
    if (!through || screen == fittedFor_ || screen.y <= 0.0f) return;
    fittedFor_ = screen;
    const float aspect = through->aspect(screen);
    const float viewWidth = 2.0f * through->halfHeight(aspect) * aspect;
    // Capped at 1: a wider view never enlarges the panel.
    const float scale = width > viewWidth ? viewWidth / width : 1.0f;
    // Taken once, before the first move; measuring from the current position instead would add up
    // the shifts of successive fits.
    if (!placed_) placed_ = object().localPosition();
    object().setLocalScale({scale, scale, 1.0f});
    object().setLocalPosition(*placed_ + glm::vec3(0.0f, middle * (1.0f - scale), 0.0f));
}

// An object without an audio source stays silent.
void OptionsPanel::click() {
    if (auto* source = object().get<AudioSource>()) source->playOneShot(adio);
}

void OptionsPanel::describe(Fields<OptionsPanel>& f) {
    f.add("camera", &OptionsPanel::camera)
        .add("returnScene", &OptionsPanel::returnScene)
        .add("returnTo", &OptionsPanel::returnTo)
        .add("escapeGoesBack", &OptionsPanel::escapeGoesBack)
        .add("adio", &OptionsPanel::adio)
        .add("width", &OptionsPanel::width)
        .add("middle", &OptionsPanel::middle);
}

}  // namespace sw::game
