// The briefing that opens Level1: the tour of the targets with its typed lines, the
// hand-over to the aircraft "Vehicle" chose, and the skip button.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/visual/text_label_3d.h"
#include "game/flight/FlightView.h"
#include "game/flight/followhorse.h"
#include "level1.h"

namespace sw {
namespace {

namespace keys = game::keys;

constexpr const char* kLine = "你要摧毁的敌人的名字叫  :  ";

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

TEST(Briefing, ToursTheTargetsTypingEachLineAndHandsOverAfterTheLast) {
    test::Scenario s = test::level1("");
    s.run(1);
    auto* tour = s.scene().findOfType<game::followhorse>();
    ASSERT_NE(tour, nullptr);
    const std::vector<SceneObject*> targets = s.tagged("target");
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(s.prefs().getInt(keys::kTargetsRemaining), 3);
    SceneObject& camera = tour->object();
    const TextLabel3D* label = tour->breff.get();
    ASSERT_NE(label, nullptr);

    struct Leg {
        std::uint64_t turned = 0, firstCharacter = 0, wholeLine = 0;
    };
    std::vector<Leg> legs(1);
    std::size_t clicks = 0;
    while (camera.activeSelf() && s.frame() < 1500) {
        const std::size_t at = static_cast<std::size_t>(tour->index);
        if (at >= legs.size()) {
            ASSERT_EQ(at, legs.size()) << "the tour skipped a target";
            // It turns once the camera is within 3 units of the last target in x.
            EXPECT_LT(std::abs(camera.position().x - targets[at - 1]->position().x), 3.0f);
            legs.push_back({s.frame() - 1});
            EXPECT_EQ(label->text, "") << "a new line starts empty";
        }
        ASSERT_EQ(tour->target.get(), targets[at]);
        const std::string line = kLine + targets[at]->name();
        ASSERT_TRUE(startsWith(line, label->text)) << label->text;
        Leg& leg = legs[at];
        if (!leg.firstCharacter && !label->text.empty()) leg.firstCharacter = s.frame() - 1;
        if (!leg.wholeLine && label->text == line) {
            leg.wholeLine = s.frame() - 1;
            clicks += characters(line) + 1;  // the tick after the last character clicks too
        }
        s.run(1);
    }
    ASSERT_EQ(legs.size(), 3u);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        const double typing =
            (static_cast<double>(characters(kLine + targets[i]->name())) - 1) * 0.02 * 60;
        // One second after the turn, then a character every 0.02 s, at 60 frames a second.
        EXPECT_NEAR(static_cast<double>(legs[i].firstCharacter - legs[i].turned), 60.0, 1.0);
        EXPECT_NEAR(static_cast<double>(legs[i].wholeLine - legs[i].firstCharacter), typing, 1.0);
    }
    EXPECT_EQ(s.soundsOf("typing_tick"), static_cast<int>(clicks));

    // The hand-over came over the last target, high above it.
    EXPECT_LT(std::abs(camera.position().x - targets[2]->position().x), 3.0f);
    EXPECT_NEAR(camera.position().y, targets[2]->position().y + 500.0f, 5.0f);
    const glm::vec3 towards = glm::normalize(targets[2]->position() - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), towards), 0.999f);
    EXPECT_EQ(shownChoices(s), "1");
    EXPECT_NE(s.find("HUD Camera"), nullptr);
    EXPECT_NE(s.find("FlightCamera"), nullptr);
    EXPECT_EQ(s.find("skip-01"), nullptr);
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

}  // namespace
}  // namespace sw
