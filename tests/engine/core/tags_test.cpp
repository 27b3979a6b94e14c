#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_engine.h"

namespace sw {
namespace {

using test::Recorder;

constexpr int kObjects = 3000;

std::vector<std::string> namesWithTag(const Scene& s, const char* tag) {
    std::vector<SceneObject*> found;
    s.findAllWithTag(tag, found);
    std::vector<std::string> names;
    for (const SceneObject* o : found) names.push_back(o->name());
    return names;
}

// Thousands of tagged objects, half of them under one parent, leave their tags in any
// order and in bulk; the finds then show exactly the objects left, in the order they took
// the tag, and the slots of the removed objects serve new ones.
TEST(Tags, MassRemovalLeavesExactlyTheSurvivorsInTheirTagOrder) {
    Scene s(nullptr, "S");
    SceneObject& convoy = s.createObject("convoy");
    std::vector<SceneObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& o = s.createObject(std::to_string(i), i % 2 == 0 ? &convoy : nullptr);
        o.setTag(i % 3 == 0 ? "Target" : "Prop");
        objects.push_back(&o);
    }
    s.goLive();

    // Four in five go, last made first.
    std::vector<std::string> targets, props;
    for (int i = kObjects - 1; i >= 0; --i)
        if (i % 5 != 0) s.remove(*std::exchange(objects[i], nullptr));
    s.endFrame();
    for (int i = 0; i < kObjects; i += 5)
        (i % 3 == 0 ? targets : props).push_back(std::to_string(i));
    EXPECT_EQ(namesWithTag(s, "Target"), targets);
    EXPECT_EQ(namesWithTag(s, "Prop"), props);
    EXPECT_EQ(convoy.children().size(), static_cast<std::size_t>(kObjects / 10));

    // A retagged object joins the end of its new list; a new object takes a freed slot.
    objects[0]->setTag("Prop");
    props.push_back("0");
    targets.erase(targets.begin());
    s.createObject("new").setTag("Target");
    targets.push_back("new");
    EXPECT_EQ(namesWithTag(s, "Target"), targets);
    EXPECT_EQ(namesWithTag(s, "Prop"), props);

    // The convoy takes its survivors with it; the others go one by one.
    s.remove(convoy);
    for (SceneObject* o : objects)
        if (o && !o->parent()) s.remove(*o);
    s.endFrame();
    EXPECT_EQ(namesWithTag(s, "Prop"), std::vector<std::string>{});
    EXPECT_EQ(s.findWithTag("Prop"), nullptr);
    EXPECT_EQ(namesWithTag(s, "Target"), std::vector<std::string>{"new"});
}

// Leaving a scene of many tagged objects under one parent removes each of them once.
TEST(Tags, TeardownOfAWideTaggedTreeRemovesEveryObjectOnce) {
    std::vector<std::string> events;
    {
        Scene s(nullptr, "S");
        SceneObject& camp = s.createObject("camp");
        for (int i = 0; i < kObjects; ++i) {
            SceneObject& o = s.createObject("tent", &camp);
            o.setTag(i % 2 == 0 ? "Target" : "Prop");
            o.add<Recorder>(&events, std::to_string(i));
        }
        s.goLive();
        events.clear();
    }
    std::vector<std::string> expected;
    for (int i = 0; i < kObjects; ++i) {
        expected.push_back(std::to_string(i) + ":disable");
        expected.push_back(std::to_string(i) + ":remove");
    }
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace sw
