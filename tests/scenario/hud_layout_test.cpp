// Level1's HUD, the briefing's skip button, the main menu's buttons and the options panel
// on every screen from 800x480 to 4K and from 4:3 to 21:9 (the HUD and the options on square
// and tall windows too): each control lies wholly on the screen, no two overlap, every button
// is at least a finger wide (7% of the screen's short side) and in flight none but the fire
// button reaches into the fire zone (the bottom third of the right half; of the left half for
// a left-handed player, whose HUD is the written one's mirror image). The player aids'
// readouts count as controls; their markers (the arrows toward targets off the screen, the
// lead marker) stay on the screen and clear of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math/math.h"
#include "engine/physics/colliders.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "game/flight/FlightView.h"
#include "game/flight/touchThrottle.h"
#include "game/menus/OptionsPanel.h"
#include "game/state/keys.h"
#include "level1.h"
#include "options_panel.h"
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
// The flight HUD also on a square window and on tall ones, where its view keeps the 4:3
// width and grows taller.
constexpr Screen kFlightScreens[] = {{800, 480},   {1024, 768},  {1280, 720},  {1280, 800},
                                     {1920, 1080}, {2560, 1080}, {3840, 2160}, {800, 800},
                                     {720, 1280},  {1080, 1920}};

std::string sizeName(glm::vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

enum class FireZone { Unchecked, Right, Left, Both };

// `fingerSized` off: a shape the game turns to landscape on a phone, seen only in a desktop
// window, where the mouse is the finger.
void expectLaidOut(const std::vector<Control>& controls, glm::vec2 screen, FireZone zone,
                   bool fingerSized = true) {
    const std::string at = sizeName(screen);
    const float finger = 0.07f * std::min(screen.x, screen.y);
    const bool checkFireZone = zone != FireZone::Unchecked;
    const Rect fireZone =
        zone == FireZone::Right  ? Rect{{screen.x / 2, 0.0f}, {screen.x, screen.y / 3}}
        : zone == FireZone::Left ? Rect{{0.0f, 0.0f}, {screen.x / 2, screen.y / 3}}
                                 : Rect{{0.0f, 0.0f}, {screen.x, screen.y / 3}};
    for (const Control& c : controls) {
        EXPECT_GE(c.rect.lo.x, 0.0f) << c.name << " at " << at << ": " << c.rect;
        EXPECT_GE(c.rect.lo.y, 0.0f) << c.name << " at " << at << ": " << c.rect;
        EXPECT_LE(c.rect.hi.x, screen.x) << c.name << " at " << at << ": " << c.rect;
        EXPECT_LE(c.rect.hi.y, screen.y) << c.name << " at " << at << ": " << c.rect;
        if (c.button && fingerSized) {
            EXPECT_GE(c.rect.size().x, finger) << c.name << " at " << at;
            EXPECT_GE(c.rect.size().y, finger) << c.name << " at " << at;
        }
        if (checkFireZone && c.button && c.name != "fireB") {
            EXPECT_FALSE(c.rect.overlaps(fireZone)) << c.name << " at " << at << ": " << c.rect;
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].rect.overlaps(controls[j].rect))
                << controls[i].name << " " << controls[i].rect << " and " << controls[j].name << " "
                << controls[j].rect << " at " << at;
}

// A 3D label's block with `widest` for its text (lines split at '\n'), every character as
// wide as it is tall: the widest the label draws.
Rect labelRect(const Camera& camera, glm::vec2 screen, const SceneObject& o,
               const std::string& widest) {
    const auto* label = o.get<TextLabel3D>();
    std::size_t longest = 0, lines = 1, start = 0;
    for (std::size_t end; (end = widest.find('\n', start)) != std::string::npos; start = end + 1) {
        longest = std::max(longest, codePoints(widest.substr(start, end - start)));
        ++lines;
    }
    longest = std::max(longest, codePoints(widest.substr(start)));
    const glm::vec2 size{label->characterSize * static_cast<float>(longest),
                         label->characterSize * static_cast<float>(lines)};
    const glm::vec2 anchor = anchorFraction(label->anchorPoint());
    return project(camera, screen, o, (glm::vec2(0.5f) - anchor) * size, size);
}

// Every control of Level1's HUD in flight, and its readouts (the altitude, the player aids')
// at their widest or with the texts they show now.
enum class Texts { Widest, Now };
std::vector<Control> flightControls(test::Scenario& s, const Camera& camera, glm::vec2 screen,
                                    Texts texts) {
    std::vector<Control> controls;
    for (const char* name : {"fireB", "bullet_fire_on", "missile_fire_on", "0", "1", "2", "pause",
                             "cam", "gear", "First Flight Skip"}) {
        const SceneObject* o = s.find(name);
        EXPECT_NE(o, nullptr) << name;
        if (o) controls.push_back({name, bounds(camera, screen, *o), true});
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

    struct Readout {
        const char* name;
        const char* widest;
    };
    for (const Readout& r :
         {Readout{"Altitude", "高度 99999 M"}, Readout{"Target Counter", "剩余目标 99"},
          Readout{"Flight Readouts", "速度 9999 km/h\n离地 9999 M"},
          Readout{"Weapon Readout", "导弹 6/6"},
          Readout{"Fire Zone Readout", "火箭弹 装填 100%"}}) {
        const SceneObject* o = s.find(r.name);
        EXPECT_NE(o, nullptr) << r.name;
        if (!o) continue;
        const std::string& now = o->get<TextLabel3D>()->text;
        controls.push_back({r.name,
                            labelRect(camera, screen, *o, texts == Texts::Widest ? r.widest : now),
                            false});
    }
    return controls;
}

TEST(HudLayout, EveryFlightControlIsOnTheScreenAndClearOfTheOthers) {
    for (const Screen& size : kFlightScreens) {
        const glm::vec2 screen{size.width, size.height};
        test::Scenario s = test::level1(test::kSkipBriefing);
        s.engine.inputTracker().setScreenSize(screen);
        s.run(10);
        SceneObject* hud = s.find("HUD Camera");
        ASSERT_NE(hud, nullptr) << sizeName(screen);
        ASSERT_EQ(s.find("Altitude")->get<TextLabel3D>()->anchorPoint(), TextAnchor::UpperLeft);
        expectLaidOut(flightControls(s, *hud->get<Camera>(), screen, Texts::Widest), screen,
                      FireZone::Right);
    }
}

// The left-handed HUD: every control and readout at the mirror image of its written place,
// all of them on the screen, clear of each other and of the fire zone, now on the left.
TEST(HudLayout, LeftHandedEveryControlIsMirroredAndStillLaidOut) {
    for (const Screen& size : kFlightScreens) {
        const glm::vec2 screen{size.width, size.height};
        SCOPED_TRACE(sizeName(screen));
        test::Scenario written = test::level1(test::kSkipBriefing);
        test::Scenario mirrored = test::level1(
            test::kSkipBriefing, [](PrefStore& p) { p.setInt(game::keys::kLeftHanded, 1); });
        for (test::Scenario* s : {&written, &mirrored}) {
            s->engine.inputTracker().setScreenSize(screen);
            s->run(10);
        }
        const auto controlsOf = [&](test::Scenario& s) {
            return flightControls(s, *s.find("HUD Camera")->get<Camera>(), screen, Texts::Widest);
        };
        const std::vector<Control> w = controlsOf(written), m = controlsOf(mirrored);
        ASSERT_EQ(m.size(), w.size());
        for (std::size_t i = 0; i < w.size(); ++i) {
            SCOPED_TRACE(w[i].name);
            EXPECT_NEAR(m[i].rect.lo.x, screen.x - w[i].rect.hi.x, 0.5f);
            EXPECT_NEAR(m[i].rect.hi.x, screen.x - w[i].rect.lo.x, 0.5f);
            EXPECT_NEAR(m[i].rect.lo.y, w[i].rect.lo.y, 0.5f);
            EXPECT_NEAR(m[i].rect.hi.y, w[i].rect.hi.y, 0.5f);
        }
        expectLaidOut(m, screen, FireZone::Left);
    }
}

// The arrows toward a target the camera turns away from, all round, and the lead marker on
// the tank in the parked aircraft's aiming line: wholly on the screen and clear of every
// control and of the readouts as they read, on every screen.
TEST(HudLayout, ThePlayerAidsMarkersStayOnTheScreenAndClearOfTheControls) {
    for (const int leftHanded : {0, 1})
        for (const Screen& size : kFlightScreens) {
            const glm::vec2 screen{size.width, size.height};
            SCOPED_TRACE(sizeName(screen) + (leftHanded ? ", left-handed" : ""));
            test::Scenario s = test::level1(test::kSkipBriefing, [leftHanded](PrefStore& p) {
                p.setInt(game::keys::kLeftHanded, leftHanded);
            });
            s.engine.inputTracker().setScreenSize(screen);
            s.run(10);
            const Camera& camera = *s.find("HUD Camera")->get<Camera>();
            // The markers move each frame to keep clear of the readouts as they read then.
            auto expectClear = [&](const Control& marker) {
                std::vector<Control> all = flightControls(s, camera, screen, Texts::Now);
                all.push_back(marker);
                expectLaidOut(all, screen, FireZone::Unchecked);
            };
            SceneObject& lead = *s.find("Lead Marker");
            ASSERT_TRUE(lead.get<SpriteRenderer>()->enabled());
            expectClear({"Lead Marker", bounds(camera, screen, lead), false});

            for (SceneObject* t : s.tagged("target"))
                if (t->name() != "坦克") t->setActive(false);
            SceneObject& eye = *s.find("FlightCamera");
            eye.get<game::FlightView>()->setEnabled(false);
            const glm::vec3 tank = s.find("坦克")->position();
            int arrows = 0;
            for (float pitch : {-60.0f, -20.0f, 0.0f, 20.0f, 60.0f})
                for (float yaw = 0.0f; yaw < 360.0f; yaw += 15.0f) {
                    // 200 units from the tank, looking `yaw` round from it and `pitch` up.
                    const glm::quat turned = eulerToRotation({-pitch, yaw, 0.0f});
                    eye.setRotation(turned);
                    eye.setPosition(tank - glm::vec3(0.0f, 0.0f, 200.0f));
                    s.run(1);
                    const SceneObject* shown = nullptr;
                    for (std::size_t i = 0; i < s.find("Target Arrows")->children().size(); ++i)
                        if (SceneObject* a = s.find("Target Arrows")->child(i); a->activeSelf())
                            shown = a;
                    SCOPED_TRACE("yaw " + std::to_string(yaw) + ", pitch " + std::to_string(pitch));
                    const glm::vec3 seen = eye.get<Camera>()->worldToScreenPoint(tank, screen);
                    const bool onScreen = seen.z > 0.0f && seen.x >= 0.0f && seen.x <= screen.x &&
                                          seen.y >= 0.0f && seen.y <= screen.y;
                    EXPECT_EQ(shown != nullptr, !onScreen);
                    if (!shown) continue;
                    ++arrows;
                    expectClear({"Target Arrow", bounds(camera, screen, *shown), false});
                }
            EXPECT_GT(arrows, 60) << "the tank is off the screen most of the way round";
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
        expectLaidOut(controls, screen, FireZone::Unchecked);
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
        for (const char* name :
             {"Play button", "Options button", "Privacy button", "Support button", "more_btn"}) {
            const SceneObject* button = s.find(name);
            ASSERT_NE(button, nullptr) << name;
            Rect face = bounds(camera, screen, *button);
            face.add(bounds(camera, screen, *button->findChild("Rim")));
            controls.push_back({name, face, true});
        }
        expectLaidOut(controls, screen, FireZone::Unchecked);
    }
}

// The shown controls of the options panel: Back, the page button and the shown steps and
// values of the shown page's rows.
std::vector<Control> optionsControls(test::Scenario& s, glm::vec2 screen) {
    const SceneObject* root = s.find("Options");
    EXPECT_NE(root, nullptr);
    if (!root) return {};
    const Camera& camera = *root->get<game::OptionsPanel>()->camera.get();
    std::vector<Control> controls;
    std::vector<BoxCollider*> colliders;
    root->findChild("Panel")->getAllInChildren(colliders);
    for (const BoxCollider* box : colliders) {
        const SceneObject& o = box->object();
        if (o.name() == "Backdrop") continue;  // the whole view, a catch for stray taps
        const std::string name = o.parent()->name() + "/" + o.name();
        controls.push_back({name, bounds(camera, screen, o), true});
    }
    return controls;
}

// Each of the panel's two pages laid out on its own (they take the same place in turn).
void expectOptionsLaidOut(test::Scenario& s, glm::vec2 screen, FireZone zone, bool fingerSized) {
    struct Page {
        const char* name;
        std::size_t controls;
    };
    const Page pages[] = {{"general: Back, Page, a value a row, five rows' steps", 2 + 11 + 2 * 5},
                          {"aids: Back, Page, a value a row", 2 + 5}};
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const std::vector<Control> controls = optionsControls(s, screen);
        EXPECT_EQ(controls.size(), page.controls);
        expectLaidOut(controls, screen, zone, fingerSized);
        test::pressOption(s, "Page");
    }
}

// Windows narrower than 4:3, where the options screen's panel shrinks to the view's width.
constexpr Screen kNarrowScreens[] = {{720, 1280}, {480, 800}, {1080, 1080}};

bool narrowerThan4x3(glm::vec2 screen) {
    return screen.x * 3.0f < screen.y * 4.0f - 0.5f;
}

TEST(OptionsLayout, TheOptionsScreensControlsAreOnEveryScreen) {
    for (const bool narrow : {false, true})
        for (const Screen& size :
             narrow ? std::span<const Screen>(kNarrowScreens) : std::span<const Screen>(kScreens)) {
            const glm::vec2 screen{size.width, size.height};
            test::Scenario s("Options", "", {}, test::kGameContent);
            s.engine.inputTracker().setScreenSize(screen);
            s.run(2);
            expectOptionsLaidOut(s, screen, FireZone::Unchecked, !narrow);
        }
}

// Behind the pause dialog the panel stands over the flight: none of its controls reaches
// the fire zone of either hand.
TEST(OptionsLayout, ThePauseOptionsKeepOutOfEitherFireZone) {
    for (const Screen& size : kFlightScreens) {
        const glm::vec2 screen{size.width, size.height};
        test::Scenario s = test::level1(test::kSkipBriefing);
        s.engine.inputTracker().setScreenSize(screen);
        s.run(10);
        s.find("Options")->get<game::OptionsPanel>()->open();
        s.run(2);
        expectOptionsLaidOut(s, screen, FireZone::Both, !narrowerThan4x3(screen));
    }
}

}  // namespace
}  // namespace sw
