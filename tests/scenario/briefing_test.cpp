// The briefing that opens Level1: the tour of the targets with its typed lines, each left
// standing while the camera shows its target close up, wherever the targets stand and
// however many there are; the hand-over to the aircraft "Vehicle" chose, and the skip
// button at any moment of the tour.

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/interaction/screen_point.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/visual/text_label_3d.h"
#include "game/flight/FlightView.h"
#include "game/flight/followhorse.h"
#include "level1.h"
#include "level1_terrain.h"

namespace sw {
namespace {

namespace keys = game::keys;

constexpr const char* kLine = "你要摧毁的敌人的名字叫  :  ";
constexpr int kReadingFrames = 90;  // 1.5 s at 60 frames a second

std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Which of the three aircraft choices are shown, as "123" digits.
std::string shownChoices(test::Scenario& s) {
    std::string shown;
    for (int k = 1; k <= 3; ++k)
        if (s.find("Aircraft choice " + std::to_string(k))) shown += std::to_string(k);
    return shown;
}

// The camera looks straight at the target from 25 to 40 units, and the first thing its
// line of sight meets is the target.
bool closeUp(test::Scenario& s, const SceneObject& camera, const SceneObject& target) {
    const glm::vec3 towards = target.position() - camera.position();
    const float distance = glm::length(towards);
    if (distance < 25.0f || distance > 40.0f) return false;
    if (glm::dot(camera.forward(), towards / distance) < 0.999f) return false;
    const auto hit = raycast(s.scene(), camera.position(), towards / distance, distance + 1.0f);
    return hit && hit->object &&
           (hit->object.get() == &target || hit->object->isDescendantOf(target));
}

// One target's part of the tour, in frames.
struct Leg {
    std::uint64_t turned = 0, firstCharacter = 0, wholeLine = 0;
    std::uint64_t ended = 0;  // the next line started, or the briefing handed over
    int closeUpFrames = 0;    // with the whole line up and the target close up
};

struct Tour {
    std::vector<Leg> legs;
    std::size_t clicks = 0;  // the typing clicks the lines called for
    float lowestOverGround = std::numeric_limits<float>::infinity();
};

game::followhorse& briefingOf(test::Scenario& s) {
    auto* briefing = s.scene().findOfType<game::followhorse>();
    EXPECT_NE(briefing, nullptr);
    return *briefing;
}

// Plays the briefing from the level's first frame to its hand-over (at most a minute),
// checking on the way that the label holds the start of the line of the target toured.
Tour watchTour(test::Scenario& s, const game::followhorse& briefing, const HeightMap& ground) {
    Tour tour;
    SceneObject& camera = briefing.object();
    const TextLabel3D* label = briefing.breff.get();
    EXPECT_NE(label, nullptr);
    if (!label) return tour;
    s.run(1);
    tour.legs.resize(1);
    while (s.frame() < 3600) {
        const std::uint64_t frame = s.frame() - 1;
        tour.lowestOverGround = std::min(
            tour.lowestOverGround,
            camera.position().y - ground.heightAt(camera.position().x, camera.position().z));
        if (!camera.activeSelf()) {
            tour.legs.back().ended = frame;
            break;
        }
        const std::size_t at = static_cast<std::size_t>(briefing.index);
        if (at >= tour.legs.size()) {
            EXPECT_EQ(at, tour.legs.size()) << "the tour skipped a target";
            tour.legs.back().ended = frame;
            tour.legs.push_back({frame});
            EXPECT_EQ(label->text, "") << "a new line starts empty";
        }
        SceneObject* target = briefing.targetsArray[at].get();
        EXPECT_EQ(briefing.target.get(), target);
        if (!target) break;
        const std::string line = kLine + target->name();
        EXPECT_TRUE(startsWith(line, label->text)) << label->text;
        Leg& leg = tour.legs.back();
        if (!leg.firstCharacter && !label->text.empty()) leg.firstCharacter = frame;
        if (label->text == line) {
            if (!leg.wholeLine) {
                leg.wholeLine = frame;
                tour.clicks +=
                    characters(line) + 1;  // the tick after the last character clicks too
            }
            leg.closeUpFrames += closeUp(s, camera, *target);
        }
        s.run(1);
    }
    return tour;
}

// Every line is typed at the written pace and stands whole, with its target close up, for
// at least a second and a half before the next one starts or the briefing hands over.
void expectReadable(const Tour& tour, const std::vector<SceneObject*>& targets) {
    ASSERT_EQ(tour.legs.size(), targets.size());
    for (std::size_t i = 0; i < tour.legs.size(); ++i) {
        SCOPED_TRACE(targets[i]->name());
        const Leg& leg = tour.legs[i];
        const double typing =
            (static_cast<double>(characters(kLine + targets[i]->name())) - 1) * 0.02 * 60;
        // One second after the turn, then a character every 0.02 s.
        EXPECT_NEAR(static_cast<double>(leg.firstCharacter - leg.turned), 60.0, 1.0);
        EXPECT_NEAR(static_cast<double>(leg.wholeLine - leg.firstCharacter), typing, 1.0);
        ASSERT_GT(leg.ended, leg.wholeLine);
        EXPECT_GE(leg.ended - leg.wholeLine, static_cast<std::uint64_t>(kReadingFrames));
        EXPECT_GE(leg.closeUpFrames, kReadingFrames);
    }
    EXPECT_GT(tour.lowestOverGround, 1.0f) << "the camera went into the ground";
}

TEST(Briefing, ToursTheTargetsLeavingEachLineToReadCloseUpAndHandsOverAfterTheLast) {
    test::Scenario s = test::level1("");
    const game::followhorse& briefing = briefingOf(s);
    const Tour tour = watchTour(s, briefing, test::level1Terrain());
    const std::vector<SceneObject*> targets = s.tagged("target");
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 3);
    expectReadable(tour, targets);
    EXPECT_EQ(s.soundsOf("typing_tick"), static_cast<int>(tour.clicks));

    // The hand-over came close to the last target.
    EXPECT_TRUE(closeUp(s, briefing.object(), *targets[2]));
    EXPECT_EQ(shownChoices(s), "1");
    EXPECT_NE(s.find("HUD Camera"), nullptr);
    EXPECT_NE(s.find("FlightCamera"), nullptr);
    EXPECT_EQ(s.find("skip-01"), nullptr);
}

// Later levels put targets on hills, in hollows and behind buildings, and have more or
// fewer of them: here Level1's targets, and some of its trees, are moved there and toured.
TEST(Briefing, ShowsEveryTargetCloseUpWhereverItStandsAndHoweverManyThereAre) {
    const HeightMap ground = test::level1Terrain();
    const auto slope = [&](std::uint32_t c, std::uint32_t r) {
        return std::abs(ground.at(c + 1, r) - ground.at(c - 1, r)) +
               std::abs(ground.at(c, r + 1) - ground.at(c, r - 1));
    };
    const glm::vec3 peak = test::valleyPeak(ground);
    const glm::vec3 hillside = test::valleySpot(ground, slope);
    const glm::vec3 hollow = test::valleySpot(
        ground, [&](std::uint32_t c, std::uint32_t r) { return -ground.at(c, r); });
    // The hill's foot, 160 units south and 200 north of its top: the way from one to the
    // other goes over it.
    const glm::vec3 southFoot = peak + glm::vec3{0.0f, 0.0f, -160.0f};
    const glm::vec3 northFoot = peak + glm::vec3{0.0f, 0.0f, 200.0f};
    for (const glm::vec3& foot : {southFoot, northFoot})
        ASSERT_LT(ground.heightAt(foot.x, foot.z), peak.y / 4) << "the foot is low";
    // The control tower, 26 units tall and 10 across, stands at x 42, z 70. The camera
    // starts south of the field, so the tower hides the first of these from a low view
    // from the south, and the second's view from the south would be inside it.
    const glm::vec3 behindTheTower{42.0f, 0.0f, 84.0f};
    const glm::vec3 northOfTheTower{42.0f, 0.0f, 98.0f};
    const glm::vec3 onTheField{100.0f, 0.0f, 500.0f};

    struct Stop {
        const char* object;
        glm::vec3 where;  // x and z; the object keeps its height above the ground
    };
    struct Case {
        const char* what;
        std::vector<Stop> stops;
    };
    const Case cases[] = {
        {"one target, on the valley's highest hill", {{"坦克", peak}}},
        {"two, at the foot of that hill on either side",
         {{"坦克", southFoot}, {"运输卡车", northFoot}}},
        {"one, north of the control tower", {{"Tree 3", northOfTheTower}}},
        {"five: behind the tower, on a steep hillside, a hilltop, in a hollow, on the field",
         {{"运输卡车", behindTheTower},
          {"坦克", hillside},
          {"雷达站", peak},
          {"Tree 1", hollow},
          {"Tree 2", onTheField}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Scenario s = test::level1("");
        std::vector<SceneObject*> targets;
        for (const Stop& stop : c.stops) {
            SceneObject* o = s.find(stop.object);
            ASSERT_NE(o, nullptr) << stop.object;
            const float over = o->position().y;  // Level1's field is flat at y 0
            o->setPosition(
                {stop.where.x, ground.heightAt(stop.where.x, stop.where.z) + over, stop.where.z});
            targets.push_back(o);
        }
        game::followhorse& briefing = briefingOf(s);
        briefing.targetsArray.assign(targets.begin(), targets.end());

        const Tour tour = watchTour(s, briefing, ground);
        EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), static_cast<int>(targets.size()));
        expectReadable(tour, targets);
        EXPECT_EQ(shownChoices(s), "1");
    }
}

// A target that no view can see, shut in a hall, does not hold the tour up: the camera
// waits above the hall's roof while the line stands, then moves on.
TEST(Briefing, ATargetShutInAHallDoesNotHoldTheTourUp) {
    test::Scenario s = test::level1("");
    SceneObject* tank = s.find("坦克");
    ASSERT_NE(tank, nullptr);
    SceneObject& hall = s.scene().createObject("Hall");
    hall.setPosition(tank->position());
    hall.add<BoxCollider>().size = {20.0f, 80.0f, 20.0f};
    const Tour tour = watchTour(s, briefingOf(s), test::level1Terrain());
    ASSERT_EQ(tour.legs.size(), 3u);
    const Leg& hidden = tour.legs[0];
    EXPECT_GE(hidden.ended - hidden.wholeLine, static_cast<std::uint64_t>(kReadingFrames));
    EXPECT_EQ(hidden.closeUpFrames, 0) << "the hall hides the tank";
    EXPECT_EQ(shownChoices(s), "1");
}

TEST(Briefing, SkipHandsOverAtOnceToTheAircraftVehicleChose) {
    struct Case {
        int vehicle;
        int shown;
        const char* altitude;  // on the runway: the height of the aircraft's centre on its gear
    };
    for (const Case& c : {Case{1, 1, "高度 1 M"}, Case{2, 2, "高度 1 M"}, Case{3, 3, "高度 2 M"},
                          Case{0, 1, "高度 1 M"}, Case{4, 1, "高度 1 M"}}) {
        SCOPED_TRACE(c.vehicle);
        test::Scenario s = test::level1(test::kSkipBriefing, test::vehicle(c.vehicle));
        s.run(3);
        EXPECT_NE(s.find("skip-01"), nullptr);
        EXPECT_EQ(s.prefs().getInt(keys::kDest), 1);
        EXPECT_EQ(s.soundsOf("click"), 1);
        s.run(1);  // the hand-over, in the frame after the tap
        EXPECT_EQ(s.find("Briefing Camera"), nullptr);
        EXPECT_EQ(shownChoices(s), std::to_string(c.shown));
        EXPECT_NE(s.find("HUD Camera"), nullptr);
        SceneObject* aircraft = s.find("Aircraft");
        ASSERT_NE(aircraft, nullptr);
        EXPECT_EQ(aircraft->parent()->name(), "Aircraft choice " + std::to_string(c.shown));

        s.run(120);
        EXPECT_EQ(s.prefs().getInt(keys::kVehicle), 1);  // the HUD's start wrote it back
        SceneObject* chase = s.find("FlightCamera");
        ASSERT_NE(chase, nullptr);
        EXPECT_EQ(chase->get<game::FlightView>()->followed(), aircraft);
        const glm::vec3 offset = chase->position() - aircraft->position();
        EXPECT_LT(glm::dot(offset, aircraft->forward()), -5.0f) << "behind the aircraft";
        EXPECT_LT(glm::length(offset), 16.0f);
        EXPECT_EQ(s.find("Altitude")->get<TextLabel3D>()->text, c.altitude);
    }
}

// A tap on the skip button, wherever the tour is, hands over in the next frame.
TEST(Briefing, TheSkipButtonHandsOverAtAnyMomentOfTheTour) {
    using Moment = std::function<bool(const game::followhorse&, const std::string& label)>;
    struct Case {
        const char* when;
        Moment now;
    };
    const auto typing = [](const game::followhorse& b, const std::string& label) {
        return !label.empty() && label.size() < b.brief.size();
    };
    const Case cases[] = {
        {"as the first line is typed",
         [&](const auto& b, const auto& label) { return b.index == 0 && typing(b, label); }},
        {"flying to the second target, before its line",
         [](const auto& b, const auto& label) { return b.index == 1 && label.empty(); }},
        {"as the second line is typed",
         [&](const auto& b, const auto& label) { return b.index == 1 && typing(b, label); }},
        {"while the last line stands",
         [](const auto& b, const auto& label) { return b.index == 2 && label == b.brief; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        test::Scenario s = test::level1("");
        int tap = 0;  // 1: press in the next frame, 2: lift
        s.engine.addInputFeed([&](std::uint64_t, InputTracker& input) {
            if (tap == 1) {
                std::string error;
                const auto at = screenPointOfObject(s.scene(), "skip-01", error);
                ASSERT_TRUE(at) << error;
                input.fingerDown(0, *at);
                tap = 2;
            } else if (tap == 2) {
                input.fingerUp(0);
                tap = 3;
            }
        });
        const game::followhorse& briefing = briefingOf(s);
        ASSERT_TRUE(s.runUntil([&] { return c.now(briefing, briefing.breff->text); }, 3600));
        tap = 1;
        s.run(1);
        EXPECT_NE(s.find("Briefing Camera"), nullptr);
        EXPECT_EQ(s.prefs().getInt(keys::kDest), 1);
        s.run(1);
        EXPECT_EQ(s.find("Briefing Camera"), nullptr);
        EXPECT_EQ(shownChoices(s), "1");
        EXPECT_NE(s.find("HUD Camera"), nullptr);
        EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 3);
    }
}

}  // namespace
}  // namespace sw
