// Level1 flown on the keyboard alone: the built-in pilot's mind at the arrows, W and
// space, through the desktop's keyboard play, takes off and destroys a target.

#include <gtest/gtest.h>

#include "app/level_pilot.h"
#include "app/window/keyboard_play.h"
#include "engine/gui/keyboard_controls.h"
#include "level1.h"

namespace sw {
namespace {

// The keys a player would press for the stick the pilot wants: an arrow pressed in short
// pulses, more often the more stick is wanted (the flight model smooths the pulses).
class KeyFingers {
  public:
    app::HeldKeys keysFor(const app::PilotControls& c) {
        app::HeldKeys keys;
        keys.leverUp = c.pushLever;
        if (c.stick) {
            const bool sideways = pulse(sideways_, c.stick->x);
            keys.right = sideways && c.stick->x > 0.0f;
            keys.left = sideways && c.stick->x < 0.0f;
            const bool pitch = pulse(pitch_, c.stick->y);
            keys.down = pitch && c.stick->y > 0.0f;  // the down arrow pulls the nose up
            keys.up = pitch && c.stick->y < 0.0f;
        }
        if (c.fire) fireFrames_ = 6;  // space held a moment for each shot
        keys.fire = fireFrames_-- > 0;
        return keys;
    }

  private:
    static bool pulse(float& owed, float stick) {
        // A press reads as less than the stick it stands for: the finger goes down at
        // the area's middle and lifts as the keyboard's stick eases back.
        constexpr float kDuty = 3.0f;
        owed += std::min(1.0f, kDuty * std::abs(stick));
        if (owed < 1.0f) return false;
        owed -= 1.0f;
        return true;
    }
    float sideways_ = 0.0f, pitch_ = 0.0f;
    int fireFrames_ = 0;
};

TEST(KeyboardFlight, TheArrowsWAndSpaceAloneTakeOffAndDestroyATarget) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    app::LevelPilot pilot;
    app::KeyboardPlay keyboard;
    KeyFingers fingers;
    s.engine.addInputFeed([&](std::uint64_t, InputTracker& input) {
        Scene& scene = *s.engine.scene();
        app::PilotControls wanted = pilot.decide(s.engine, scene);
        const auto* controls = scene.findSystem<KeyboardControls>();
        if (!controls) return;
        keyboard.update(fingers.keysFor(wanted), *controls, s.engine.screenSize(), 1.0f / 60.0f,
                        input);
    });
    const int targets = static_cast<int>(s.tagged("target").size());
    ASSERT_TRUE(s.runUntil(
        [&] { return s.prefs().getInt(game::keys::kTargetsRemaining) < targets; }, 3 * 60 * 60))
        << "no target destroyed in three minutes";
    EXPECT_GT(s.prefs().getInt(game::keys::kScoree), 0) << "the kill is the player's";
    EXPECT_EQ(s.prefs().getInt(game::keys::kOnrunway), 0) << "made in flight";
}

}  // namespace
}  // namespace sw
