/*
 * Runs the results screen in two phases that share the preference store. The start phase reads the
 * outcome, settles the coins and only then writes the labels, because one label shows the new
 * balance. The frame phase casts a ray from the pointer through the main camera and, on a release,
 * turns the struck button into a scene change or a move of the rating prompt. Scene changes all
 * pass through leaveFor, whose leaving_ flag the next frame checks.
 */
#include "game/results/GameOver.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/interaction/pointer.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "engine/visual/text_label_3d.h"
#include "game/menus/sound_switch.h"
#include "game/state/keys.h"
#include "game/state/names.h"
#include "game/text/strings.h"

namespace sw::game {

namespace {

// The y the rating prompt is moved to: 0 on show, -5 when put away.
constexpr float kDialogShown = 0.0f;
constexpr float kDialogAway = -5.0f;
constexpr int kEaseOutBack = 27;
constexpr int kEaseInBack = 26;

// An unset or vanished reference is skipped, so a scene may leave out any of these objects.
void setActive(const ObjectRef& o, bool active) {
    if (SceneObject* object = o.get()) object->setActive(active);
}

void setText(const ObjectRef& o, std::string text) {
    if (SceneObject* object = o.get())
        if (auto* label = object->get<TextLabel3D>()) label->text = std::move(text);
}

}  // namespace

void GameOver::onStart() {
    // Runs before showOutcome, which shows the rating prompt only while this key is 0; on Android
    // the prompt therefore stays away.
    if (kOnAndroid) prefs().setInt(keys::kRateUs, 1);
    showOutcome();
    prefs().setInt(keys::kTotalmoney,
                   prefs().getInt(keys::kTotalmoney) + prefs().getInt(keys::kEarning));
    // Must come before fillLabels, which reads the balance back from the store.
    bankCoins();
    fillLabels();
}

void GameOver::showOutcome() {
    // Three separate tests, each reading the outcome afresh.
    if (prefs().getString(keys::kGameOver) == outcome::kTimeUp) {
        play(gameoverclip);
        setActive(timeUp, true);
        setActive(restartButton, true);
    }
    if (prefs().getString(keys::kGameOver) == outcome::kCrash) {
        play(gameoverclip);
        setActive(crash, true);
        setActive(restartButton, true);
    }
    if (prefs().getString(keys::kGameOver) == outcome::kLevelComplete) {
        // Done before the level is read below, so the panel choice sees the store as the unlocking
        // left it.
        unlockAfterMission(prefs());
        play(levelCompleteClip);
        if (prefs().getInt(keys::kRateUs) == 0) moveDialogTo(kDialogShown, kEaseOutBack);
        // Both read the first family's counter whatever family was played; a counter past
        // 15 shows no panel at all.
        const int level = prefs().getInt(keys::kLevel);
        // At 14 the panel appears and Next is left as the scene has it; at 15 the panel appears
        // with Next switched off.
        if (level < 15) setActive(levelComplete, true);
        if (level == 15) {
            setActive(levelComplete, true);
            setActive(nextButton, false);
        }
    }
}

// Adds the mission's coins to the stored balance: 500 with 120 coins becomes 620. The mission's
// own count is left in place, so fillLabels can still show the 120.
void GameOver::bankCoins() {
    const int balance = prefs().getInt(keys::kTotalEarning);
    const int coins = prefs().getInt(keys::kScoree);
    totalEarning = balance + coins;
    prefs().setInt(keys::kTotalEarning, balance + coins);
}

void GameOver::fillLabels() {
    setText(levelTxt, fmt::format("{} km", prefs().getFloat(keys::kDistance)));
    // Despite its name, coinTxt shows the mission's seconds; the coins go to earningTxt.
    setText(coinTxt, fmt::format(" {}{}", prefs().getInt(keys::kTimee),
                                 say(TextId::Seconds, language(prefs()))));
    setText(earningTxt, fmt::format("{}", prefs().getInt(keys::kScoree)));
    setText(totalEarningTxt, fmt::format("  {}", prefs().getInt(keys::kTotalEarning)));
}

void GameOver::onFrame() {
    // A load replaces the scene at the end of the frame that asked for it, so a results
    // screen still running a frame later was refused (a level that does not exist): the
    // loading panel goes again and the buttons are there to press.
    if (leaving_) {
        leaving_ = false;
        setActive(loading, false);
    }

    // Comes before the camera check, so the sound setting is applied even in a frame without a
    // main camera.
    applySoundSwitch(*this);

    const Camera* camera = mainCamera(scene());
    if (!camera) return;
    const CameraPointer pointer = pointerThrough(*camera);
    myRay = pointer.ray;
    if (!pointer.hit) return;
    hit = *pointer.hit;
    // Acts on release, not on press, and only when the ray struck something.
    if (pointer.released) OnClickButton(hit);
}

void GameOver::OnClickButton(const RaycastHit& pressed) {
    // A match also plays the click. As the tests below form one else-if chain, a release gives at
    // most one click and one action.
    const auto is = [&](const ObjectRef& button) {
        if (!ButtonTarget(button).matches(pressed)) return false;
        play(adio);
        return true;
    };
    if (is(restartButton)) {
        leaveFor(restartMission(prefs()));
    } else if (is(mainMenuButton)) {
        leaveFor({true, std::string(scenes::kMainMenu)});
    } else if (is(nextButton)) {
        leaveFor(nextMission(prefs()));
    } else if (is(dialogYesButton)) {
        // Yes records the answer, so later completed missions skip the prompt; No only puts it
        // away and leaves the key alone.
        prefs().setInt(keys::kRateUs, 1);
        moveDialogTo(kDialogAway, kEaseInBack);
    } else if (is(dialogNoButton)) {
        moveDialogTo(kDialogAway, kEaseInBack);
    }
}

void GameOver::leaveFor(const ResultsChoice& choice) {
    if (!choice.showLoadingPanel) return;
    setActive(loading, true);
    leaving_ = true;
    // Without a scene to load, the panel is still shown and the next frame hides it again.
    if (choice.sceneToLoad) engine().loadScene(*choice.sceneToLoad);
}

void GameOver::moveDialogTo(float y, int easeType) {
    tween(dialog, {.y = y, .easeType = easeType, .loopType = 0, .time = 1.0f});
}

void GameOver::play(const AudioClipRef& clip) {
    if (auto* source = object().get<AudioSource>()) source->playOneShot(clip);
}

void GameOver::describe(Fields<GameOver>& f) {
    // The names "gameOverClip" and "gameoverclip" differ only in case and fill different members;
    // the second is the one played. Pointer state and leaving_ are not listed.
    f.add("adio", &GameOver::adio)
        .add("crash", &GameOver::crash)
        .add("timeUp", &GameOver::timeUp)
        .add("levelComplete", &GameOver::levelComplete)
        .add("buttons", &GameOver::buttons)
        .add("restartButton", &GameOver::restartButton)
        .add("mainMenuButton", &GameOver::mainMenuButton)
        .add("nextButton", &GameOver::nextButton)
        .add("loading", &GameOver::loading)
        .add("earningTxt", &GameOver::earningTxt)
        .add("totalEarningTxt", &GameOver::totalEarningTxt)
        .add("coinTxt", &GameOver::coinTxt)
        .add("levelTxt", &GameOver::levelTxt)
        .add("dialog", &GameOver::dialog)
        .add("dialogYesButton", &GameOver::dialogYesButton)
        .add("dialogNoButton", &GameOver::dialogNoButton)
        .add("levelCompleteClip", &GameOver::levelCompleteClip)
        .add("gameOverClip", &GameOver::gameOverClip)
        .add("gameoverclip", &GameOver::gameoverclip)
        .add("levelclearclip", &GameOver::levelclearclip)
        .add("totalEarning", &GameOver::totalEarning);
}

}  // namespace sw::game
