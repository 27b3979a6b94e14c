// Level1's player aids on the flight HUD: the arrows toward targets off the screen, the
// targets-left counter, the lead marker, the speed and height readouts and the weapons'
// rounds, each hidden by its own key.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/visual/sprite_renderer.h"
#include "engine/visual/text_label_3d.h"
#include "game/flight/DamageManager.h"
#include "game/flight/FlightView.h"
#include "kit/launcher.h"
#include "level1.h"
#include "level1_terrain.h"

namespace sw {
namespace {

namespace keys = game::keys;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr glm::vec2 kViewHalf{6.0f * 1280.0f / 720.0f, 6.0f};  // the HUD's view, in its units

SceneObject& hud(test::Scenario& s) {
    return *s.find("HUD Camera");
}

// Where a HUD object stands in the HUD's view, and the way its own +x points there.
glm::vec2 onHud(test::Scenario& s, const SceneObject& o) {
    return glm::vec2(hud(s).inverseTransformPoint(o.position()));
}
glm::vec2 pointing(test::Scenario& s, const SceneObject& o) {
    return glm::vec2(glm::conjugate(hud(s).rotation()) * o.right());
}

std::vector<SceneObject*> arrowsShown(test::Scenario& s) {
    std::vector<SceneObject*> shown;
    const SceneObject* arrows = s.find("Target Arrows");
    for (std::size_t i = 0; i < arrows->children().size(); ++i)
        if (SceneObject* a = arrows->child(i); a->activeSelf()) shown.push_back(a);
    return shown;
}

const std::string& text(test::Scenario& s, const char* label) {
    return s.find(label)->get<TextLabel3D>()->text;
}

// The tank alone stands, and the chase camera stays where the test puts it.
void keepTheTankAndFixTheCamera(test::Scenario& s) {
    s.run(10);
    for (SceneObject* t : s.tagged("target"))
        if (t->name() != "坦克") t->setActive(false);
    s.find("FlightCamera")->get<game::FlightView>()->setEnabled(false);
}

// The camera so that it sees the tank at `seen`, in its own axes (x right, y up, z ahead).
void lookSo(test::Scenario& s, glm::vec3 seen) {
    SceneObject& camera = *s.find("FlightCamera");
    const glm::quat turned = eulerToRotation({0.0f, 35.0f, 0.0f});
    camera.setRotation(turned);
    camera.setPosition(s.find("坦克")->position() - turned * seen);
}

TEST(PlayerAids, AnArrowPointsAtATargetOffTheScreenAndNoneAtOneOnIt) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    keepTheTankAndFixTheCamera(s);
    struct Case {
        const char* what;
        glm::vec3 seen;
        std::optional<glm::vec2> way;  // none: on the screen, no arrow
    };
    const Case cases[] = {
        {"ahead", {5, -3, 150}, std::nullopt},
        {"ahead, near the upper right corner", {80, 40, 150}, std::nullopt},
        {"to the left", {-150, 0, 40}, glm::vec2(-1, 0)},
        {"to the right", {150, 0, 40}, glm::vec2(1, 0)},
        {"above", {0, 150, 40}, glm::vec2(0, 1)},
        {"below, to the left", {-60, -150, 20}, glm::normalize(glm::vec2(-60, -150))},
        {"behind, a little to the left", {-30, 0, -150}, glm::vec2(-1, 0)},
        {"behind, to the right and below", {60, -40, -150}, glm::normalize(glm::vec2(60, -40))},
        {"right behind, above", {0, 30, -150}, glm::vec2(0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lookSo(s, c.seen);
        s.run(1);
        const std::vector<SceneObject*> arrows = arrowsShown(s);
        if (!c.way) {
            EXPECT_TRUE(arrows.empty());
            continue;
        }
        ASSERT_EQ(arrows.size(), 1u);
        const SceneObject& arrow = *arrows.front();
        const glm::vec2 way = *c.way;
        EXPECT_GT(glm::dot(glm::normalize(pointing(s, arrow)), way), 0.99f);
        // On the line from the screen's centre toward the target, out toward the edge.
        const glm::vec2 at = onHud(s, arrow);
        EXPECT_GT(glm::dot(glm::normalize(at), way), 0.99f);
        const float toEdge = std::min(way.x != 0.0f ? kViewHalf.x / std::abs(way.x) : 1e9f,
                                      way.y != 0.0f ? kViewHalf.y / std::abs(way.y) : 1e9f);
        EXPECT_GT(glm::length(at), 0.4f * toEdge);
        EXPECT_LT(glm::length(at), toEdge);
        const glm::vec3 pixel = hud(s).get<Camera>()->worldToScreenPoint(arrow.position(), kScreen);
        EXPECT_GT(pixel.x, 0.0f);
        EXPECT_LT(pixel.x, kScreen.x);
        EXPECT_GT(pixel.y, 0.0f);
        EXPECT_LT(pixel.y, kScreen.y);
    }
}

TEST(PlayerAids, EveryTargetOffTheScreenHasItsOwnArrow) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    EXPECT_TRUE(arrowsShown(s).empty()) << "all three stand ahead of the runway";
    s.find("FlightCamera")->get<game::FlightView>()->setEnabled(false);
    s.find("FlightCamera")->setRotation(eulerToRotation({0.0f, 180.0f, 0.0f}));
    s.run(1);
    EXPECT_EQ(arrowsShown(s).size(), 3u);
    // A destroyed target's arrow goes with it.
    s.find("雷达站")->get<game::DamageManager>()->ApplyDamage(1000, s.find("Aircraft"));
    s.run(1);
    EXPECT_EQ(arrowsShown(s).size(), 2u);
}

TEST(PlayerAids, TheCounterFollowsTheTargetsLeft) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    EXPECT_EQ(text(s, "Target Counter"), "剩余目标 3");
    for (const char* target : {"雷达站", "运输卡车"}) {
        const int before = s.prefs().getInt(keys::kTargetsRemaining);
        s.find(target)->get<game::DamageManager>()->ApplyDamage(1000, s.find("Aircraft"));
        s.run(1);
        ASSERT_EQ(s.prefs().getInt(keys::kTargetsRemaining), before - 1);
        EXPECT_EQ(text(s, "Target Counter"), "剩余目标 " + std::to_string(before - 1));
    }
}

// The tank stands on the runway's line, in the parked aircraft's aiming line.
TEST(PlayerAids, TheLeadMarkerSitsOnAStandingTargetAndAheadOfAMovingOne) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);
    const Camera& world = *s.find("FlightCamera")->get<Camera>();
    const Camera& hudCamera = *hud(s).get<Camera>();
    SceneObject& tank = *s.find("坦克");
    SceneObject& marker = *s.find("Lead Marker");
    auto screenOf = [&](glm::vec3 p) { return glm::vec2(world.worldToScreenPoint(p, kScreen)); };
    auto markerOnScreen = [&] {
        return glm::vec2(hudCamera.worldToScreenPoint(marker.position(), kScreen));
    };
    ASSERT_TRUE(marker.get<SpriteRenderer>()->enabled());
    EXPECT_LT(glm::length(markerOnScreen() - screenOf(tank.position())), 1.0f);

    // Crossing at 30 units a second, still inside the aiming line.
    const glm::vec3 velocity{30.0f, 0.0f, 0.0f};
    tank.setPosition(tank.position() - glm::vec3(1.2f, 0.0f, 0.0f));
    for (int f = 0; f < 4; ++f) {
        tank.setPosition(tank.position() + velocity / 60.0f);
        s.run(1);
    }
    ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);
    ASSERT_TRUE(marker.get<SpriteRenderer>()->enabled());
    // Where the round meets it: the flight time, by fixed-point steps, at 600 a second.
    const glm::vec3 gun = s.find("Aircraft")->position();
    float t = 0.0f;
    for (int i = 0; i < 100; ++i) t = glm::length(tank.position() + velocity * t - gun) / 600.0f;
    const glm::vec2 meet = screenOf(tank.position() + velocity * t);
    EXPECT_LT(glm::length(markerOnScreen() - meet), 1.0f);
    EXPECT_GT(markerOnScreen().x - screenOf(tank.position()).x, 10.0f) << "ahead, to the right";

    // Seen behind a control, the marker gives way to it; clear of them, it is back.
    SceneObject& eye = *s.find("FlightCamera");
    eye.get<game::FlightView>()->setEnabled(false);
    for (const char* control : {"fireB", "Weapon Readout", "pause"}) {
        SCOPED_TRACE(control);
        const glm::vec2 at =
            glm::vec2(hudCamera.worldToScreenPoint(s.find(control)->position(), kScreen));
        eye.setPosition(tank.position() - world.screenPointToRay(at, kScreen).direction * 150.0f);
        s.run(1);
        ASSERT_EQ(s.prefs().getInt(keys::kTargetInLine), 1);
        EXPECT_FALSE(marker.get<SpriteRenderer>()->enabled());
        eye.setPosition(tank.position() - eye.forward() * 150.0f);
        s.run(1);
        EXPECT_TRUE(marker.get<SpriteRenderer>()->enabled());
    }
}

TEST(PlayerAids, TheReadoutsGiveSpeedAndHeightAboveTheGroundBelow) {
    std::string replay = test::kSkipBriefing;
    replay += "10 touch 0 down @Lever\n";
    for (int f = 11; f < 19; ++f) replay += std::to_string(f) + " touch 0 drag 0 5\n";
    test::Scenario s = test::level1(replay);
    s.run(10);
    // On the runway, its centre 1.66 over the runway's top.
    const std::string& onRunway = text(s, "Flight Readouts");
    EXPECT_EQ(onRunway.rfind("速度 ", 0), 0u) << onRunway;
    EXPECT_TRUE(onRunway.ends_with(" km/h\n离地 1 M")) << onRunway;
    s.run(400);
    ASSERT_EQ(s.prefs().getInt(keys::kOnrunway), 0);
    // Full throttle settles at 120 units a second: 432 km/h. Over the valley's highest hill,
    // 150 units above its top, the height counts from the hill, not from the airfield.
    const HeightMap map = test::level1Terrain();
    const glm::vec3 peak = test::valleyPeak(map);
    SceneObject& aircraft = *s.find("Aircraft");
    aircraft.get<RigidBody>()->setPosition(peak + glm::vec3(0.0f, 150.0f, 0.0f));
    s.engine.scene()->system<PhysicsWorld>().resetSweep(aircraft);
    s.run(1);
    const glm::vec3 at = aircraft.position();
    const int above = static_cast<int>(at.y - map.heightAt(at.x, at.z));
    const std::string& readout = text(s, "Flight Readouts");
    const bool oneOf = readout == "速度 432 km/h\n离地 " + std::to_string(above) + " M" ||
                       readout == "速度 432 km/h\n离地 " + std::to_string(above - 1) + " M";
    EXPECT_TRUE(oneOf) << readout << " at " << above;
    EXPECT_GT(above, 140);
    // The altitude readout still counts from the airfield, at y 0.
    EXPECT_EQ(text(s, "Altitude"), "高度 " + std::to_string(static_cast<int>(at.y)) + " M");
}

std::string tap(int frame, const char* name) {
    return std::to_string(frame) + " touch 1 down @" + name + "\n" + std::to_string(frame + 1) +
           " touch 1 up\n";
}

TEST(PlayerAids, TheWeaponReadoutsFollowTheButtonsAndTheSlots) {
    std::string replay = test::kSkipBriefing;
    replay += tap(20, "missile_fire_on") + tap(30, "fireB") + tap(40, "bullet_fire_on") +
              tap(50, "1") + tap(60, "2");
    test::Scenario s = test::level1(replay);
    struct Step {
        int untilFrame;
        const char* fireButton;
        const char* fireZone;
    };
    const Step steps[] = {
        {15, "机枪 ∞", "机枪 200/200"},   {25, "导弹 6/6", "机枪 200/200"},
        {35, "导弹 5/6", "机枪 200/200"}, {45, "机枪 ∞", "机枪 200/200"},
        {55, "机枪 ∞", "火箭弹 8/8"},     {65, "机枪 ∞", "机炮 24/24"},
    };
    for (const Step& step : steps) {
        s.run(step.untilFrame - static_cast<int>(s.frame()));
        EXPECT_EQ(text(s, "Weapon Readout"), step.fireButton) << step.untilFrame;
        EXPECT_EQ(text(s, "Fire Zone Readout"), step.fireZone) << step.untilFrame;
    }
    // The cannon's last shell starts its reload, which the readout counts up.
    auto* cannon = s.find("Cannon")->get<kit::Launcher>();
    cannon->ammo = 1;
    ASSERT_TRUE(cannon->shoot(s.find("Aircraft")));
    s.run(60);
    EXPECT_EQ(text(s, "Fire Zone Readout").rfind("机炮 装填 ", 0), 0u)
        << text(s, "Fire Zone Readout");
    const int done =
        std::stoi(text(s, "Fire Zone Readout").substr(std::string("机炮 装填 ").size()));
    EXPECT_NEAR(done, 25, 2) << "a second of its four";
}

struct Aid {
    std::string_view key;
    std::function<bool(test::Scenario&)> shown;
};

bool drawn(test::Scenario& s, const char* name) {
    const SceneObject* o = s.find(name);
    if (const auto* label = o->get<TextLabel3D>()) return label->enabled() && !label->text.empty();
    return o->get<SpriteRenderer>()->enabled();
}

TEST(PlayerAids, EachAidsKeyHidesItAloneAndAtOnce) {
    test::Scenario s = test::level1(test::kSkipBriefing);
    s.run(10);
    // The truck off to the side, so it gets an arrow; the tank in the aiming line.
    s.find("运输卡车")->setPosition({900.0f, 1.6f, 300.0f});
    const Aid aids[] = {
        {keys::kAidTargetArrowsOff, [](test::Scenario& s) { return !arrowsShown(s).empty(); }},
        {keys::kAidTargetCounterOff, [](test::Scenario& s) { return drawn(s, "Target Counter"); }},
        {keys::kAidLeadMarkerOff, [](test::Scenario& s) { return drawn(s, "Lead Marker"); }},
        {keys::kAidReadoutsOff, [](test::Scenario& s) { return drawn(s, "Flight Readouts"); }},
        {keys::kAidWeaponReadoutOff,
         [](test::Scenario& s) {
             return drawn(s, "Weapon Readout") && drawn(s, "Fire Zone Readout");
         }},
    };
    s.run(1);
    for (const Aid& aid : aids) EXPECT_TRUE(aid.shown(s)) << aid.key << " with no key written";
    for (const Aid& off : aids) {
        SCOPED_TRACE(off.key);
        s.prefs().setInt(off.key, 1);
        s.run(1);
        for (const Aid& aid : aids) EXPECT_EQ(aid.shown(s), &aid == &off ? false : true) << aid.key;
        s.prefs().setInt(off.key, 0);
        s.run(1);
        EXPECT_TRUE(off.shown(s));
    }
}

}  // namespace
}  // namespace sw
