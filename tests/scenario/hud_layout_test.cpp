// Level1's HUD, the briefing's skip button and the main menu's buttons on every screen
// from 800x480 to 4K and from 4:3 to 21:9: each control lies wholly on the screen, no two
// overlap, every button is at least a finger wide (7% of the screen's short side) and in
// flight none but the fire button reaches into the fire zone (the bottom third of the
// right half).

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/colliders.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "game/flight/touchThrottle.h"
#include "level1.h"
#include "screen_rects.h"

namespace sw {
namespace {

using test::bounds;
using test::project;
using test::Rect;

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

struct Control {
    std::string name;
    Rect rect;
    bool button;  // takes touches
};

struct Screen {
    float width, height;
};

constexpr Screen kScreens[] = {{800, 480},   {1024, 768},  {1280, 720}, {1280, 800},
                               {1920, 1080}, {2560, 1080}, {3840, 2160}};

std::string sizeName(glm::vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

void expectLaidOut(const std::vector<Control>& controls, glm::vec2 screen, bool checkFireZone) {
    const std::string at = sizeName(screen);
    const float finger = 0.07f * std::min(screen.x, screen.y);
    const Rect fireZone{{screen.x / 2, 0.0f}, {screen.x, screen.y / 3}};
    for (const Control& c : controls) {
        EXPECT_GE(c.rect.lo.x, 0.0f) << c.name << " at " << at << ": " << c.rect;
        EXPECT_GE(c.rect.lo.y, 0.0f) << c.name << " at " << at << ": " << c.rect;
        EXPECT_LE(c.rect.hi.x, screen.x) << c.name << " at " << at << ": " << c.rect;
        EXPECT_LE(c.rect.hi.y, screen.y) << c.name << " at " << at << ": " << c.rect;
        if (c.button) {
            EXPECT_GE(c.rect.size().x, finger) << c.name << " at " << at;
            EXPECT_GE(c.rect.size().y, finger) << c.name << " at " << at;
        }
        if (checkFireZone && c.button && c.name != "fireB")
            EXPECT_FALSE(c.rect.overlaps(fireZone)) << c.name << " at " << at << ": " << c.rect;
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].rect.overlaps(controls[j].rect))
                << controls[i].name << " " << controls[i].rect << " and " << controls[j].name << " "
                << controls[j].rect << " at " << at;
}

TEST(HudLayout, EveryFlightControlIsOnTheScreenAndClearOfTheOthers) {
    for (const Screen& size : kScreens) {
        const glm::vec2 screen{size.width, size.height};
        test::Scenario s = test::level1(test::kSkipBriefing);
        s.engine.inputTracker().setScreenSize(screen);
        s.run(10);
        SceneObject* hud = s.find("HUD Camera");
        ASSERT_NE(hud, nullptr) << sizeName(screen);
        const Camera& camera = *hud->get<Camera>();

        std::vector<Control> controls;
        for (const char* name : {"fireB", "bullet_fire_on", "missile_fire_on", "0", "1", "2",
                                 "pause", "cam", "gear", "First Flight Skip"}) {
            const SceneObject* o = s.find(name);
            ASSERT_NE(o, nullptr) << name;
            controls.push_back({name, bounds(camera, screen, *o), true});
        }
        // The fire zone's marker shows where the zone is; it takes no touches of its own.
        controls.push_back({"firebutton", bounds(camera, screen, *s.find("firebutton")), false});

        // The lever: its track and its knob over the whole travel, as wide as its collider
        // (which runs the screen's full height on purpose, so only its sides are checked).
        const SceneObject& lever = *s.find("Lever");
        const float knob = lever.get<SpriteRenderer>()->size.y;
        const float travel = game::touchThrottle::kTop - game::touchThrottle::kBottom;
        const float atBottom = game::touchThrottle::kBottom - lever.position().y;
        Rect leverRect = project(camera, screen, lever, {0.0f, atBottom + travel / 2},
                                 {lever.get<BoxCollider>()->size.x, travel + knob});
        leverRect.add(bounds(camera, screen, *s.find("Lever track")));
        controls.push_back({"Lever", leverRect, true});

        // The altitude readout at its widest: every character as wide as it is tall.
        const SceneObject& altitude = *s.find("Altitude");
        const auto* label = altitude.get<TextLabel3D>();
        ASSERT_EQ(label->anchorPoint(), TextAnchor::UpperLeft);
        const float width = label->characterSize * static_cast<float>(codePoints("高度 99999 M"));
        controls.push_back(
            {"Altitude",
             project(camera, screen, altitude, {width / 2, -label->characterSize / 2},
                     {width, label->characterSize}),
             false});

        expectLaidOut(controls, screen, true);
    }
}

TEST(HudLayout, TheBriefingsSkipButtonIsOnEveryScreen) {
    for (const Screen& size : kScreens) {
        const glm::vec2 screen{size.width, size.height};
        test::Scenario s = test::level1("");
        s.engine.inputTracker().setScreenSize(screen);
        s.run(2);
        SceneObject* briefing = s.find("Briefing Camera");
        ASSERT_NE(briefing, nullptr);
        const Camera& camera = *briefing->get<Camera>();
        std::vector<Control> controls{
            {"skip-01", bounds(camera, screen, *s.find("skip-01")), true},
            {"Briefing Panel", bounds(camera, screen, *s.find("Briefing Panel")), false}};
        expectLaidOut(controls, screen, false);
    }
}

TEST(MenuLayout, TheMainMenusButtonsAreOnEveryScreen) {
    for (const Screen& size : kScreens) {
        const glm::vec2 screen{size.width, size.height};
        test::Scenario s("Main Menu", "", {}, test::kGameContent);
        s.engine.inputTracker().setScreenSize(screen);
        s.run(2);
        const Camera& camera = *s.find("UICamera")->get<Camera>();
        std::vector<Control> controls;
        for (const char* name : {"Play button", "Privacy button", "Support button", "more_btn"}) {
            const SceneObject* button = s.find(name);
            ASSERT_NE(button, nullptr) << name;
            Rect face = bounds(camera, screen, *button);
            face.add(bounds(camera, screen, *button->findChild("Rim")));
            controls.push_back({name, face, true});
        }
        expectLaidOut(controls, screen, false);
    }
}

}  // namespace
}  // namespace sw
