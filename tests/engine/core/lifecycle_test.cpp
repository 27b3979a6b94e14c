/*
 * Records the hooks of components as strings and compares the whole list with the expected order,
 * for loading, late activation, removal, switching a parent off and on, and copying a template. A
 * scene is described by a lambda, built by loadSceneNow and then advanced frame by frame. Create
 * and enable run during the load or the activation, while start waits for the next frame. Clearing
 * the list between phases keeps each comparison to the hooks of one phase.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

using test::Recorder;
using Events = std::vector<std::string>;

TEST(Lifecycle, StartRunsOnceBeforeTheFirstFrameHook) {
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    test::addScene(engine, "S", [&](Scene& s) {
        s.createObject("a").add<Recorder>(&events, "a");
        s.createObject("b").add<Recorder>(&events, "b");
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    // Loading finishes one object before the next: a is created and enabled before b is created.
    // Frames work the other way round, running one kind of hook over all objects before the next
    // kind.
    EXPECT_EQ(events, (Events{"a:create", "a:enable", "b:create", "b:enable"}));
    events.clear();
    test::runFrames(engine, 2);
    EXPECT_EQ(events, (Events{"a:start", "b:start", "a:frame", "b:frame", "a:after", "b:after",
                              "a:frame", "b:frame", "a:after", "b:after"}));
}

TEST(Lifecycle, ObjectActivatedLaterStartsInTheNextFrameBeforeItsFirstFrameHook) {
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& late = s.createObject("late");
        late.add<Recorder>(&events, "late");
        late.setActive(false);
        auto& trigger = s.createObject("trigger").add<Recorder>(&events, "trigger");
        trigger.onFrameDo = [&](Recorder& r) {
            // Frames count from 0, so this acts in the second frame, when the trigger has long
            // started and late has had no hook at all.
            if (r.time().frame() == 1)
                r.scene().forEachObject([](SceneObject& o) {
                    // Scene::find skips inactive objects, so a walk over all objects is used to
                    // reach late.
                    if (o.name() == "late") o.setActive(true);
                });
        };
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 3);
    // The inactive object is neither created nor enabled until it is shown.
    const Events expected{"trigger:create", "trigger:enable", "trigger:start", "trigger:frame",
                          "trigger:after",  "trigger:frame",  "late:create",   "late:enable",
                          "trigger:after",  "late:start",     "late:frame",    "trigger:frame",
                          "late:after",     "trigger:after"};
    EXPECT_EQ(events, expected);
}

TEST(Lifecycle, RemovalWaitsForTheEndOfTheFrameWhileTheHandlerGoesOn) {
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    test::addScene(engine, "S", [&](Scene& s) {
        auto& doomed = s.createObject("doomed").add<Recorder>(&events, "doomed");
        doomed.onFrameDo = [&](Recorder& r) {
            r.scene().remove(r.object());
            events.push_back("doomed:still running");
        };
        s.createObject("other").add<Recorder>(&events, "other");
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    events.clear();
    test::runFrames(engine, 2);
    // The removed object still gets its after hook in the same frame; disable and remove follow
    // once all after hooks are done. The second frame therefore holds only the hooks of other.
    const Events expected{"doomed:start",  "other:start",  "doomed:frame", "doomed:still running",
                          "other:frame",   "doomed:after", "other:after",  "doomed:disable",
                          "doomed:remove", "other:frame",  "other:after"};
    EXPECT_EQ(events, expected);
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItAgain) {
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    ObjectHandle parentHandle;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& parent = s.createObject("parent");
        // The handle carries the object's identity out of the builder lambda; the test turns it
        // back into a pointer after the load.
        parentHandle = parent.handle();
        SceneObject& child = s.createObject("child", &parent);
        child.add<Recorder>(&events, "child");
        s.createObject("grandchild", &child).add<Recorder>(&events, "grandchild");
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 1);
    events.clear();
    SceneObject* parent = engine.scene()->get(parentHandle);
    parent->setActive(false);
    EXPECT_EQ(events, (Events{"child:disable", "grandchild:disable"}));
    // The grandchild's own flag is untouched by the parent's switch. That is what lets the subtree
    // come back as it was, and why the two queries differ here. findChild also reaches below the
    // direct children.
    EXPECT_FALSE(parent->findChild("grandchild")->activeInHierarchy());
    EXPECT_TRUE(parent->findChild("grandchild")->activeSelf());
    events.clear();
    parent->setActive(true);
    EXPECT_EQ(events, (Events{"child:enable", "grandchild:enable"}));  // no second create or start
    events.clear();
    test::runFrames(engine, 1);
    EXPECT_EQ(events,
              (Events{"child:frame", "grandchild:frame", "child:after", "grandchild:after"}));
}

TEST(Lifecycle, TemplateCopyIsCompleteBeforeItsHooksRun) {
    // Its create hook looks at both a child object and a field value, so it reports a copy whose
    // subtree or members were still being filled in when hooks began.
    struct Probe : Behaviour {
        std::vector<std::string>* seen = nullptr;
        int speed = 0;
        void onCreate() override {
            seen->push_back(object().findChild("muzzle") ? "child found" : "child missing");
            seen->push_back("speed " + std::to_string(speed));
        }
    };
    Events events;  // outlives the engine, whose teardown still records
    Engine engine;
    ObjectHandle templateHandle;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& t = s.createObject("bullet");
        auto& probe = t.add<Probe>();
        // The copy takes over this pointer, so its hook writes to the same list. Speed is set to
        // 10 to differ from the default 0, which would show up if the value weren't copied.
        probe.seen = &events;
        probe.speed = 10;
        s.createObject("muzzle", &t);
        t.setActive(false);  // a template kept in the scene, switched off
        templateHandle = t.handle();
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    // Switched off before the load, the template never had its create hook run, so the entries
    // seen later come from the copy alone.
    EXPECT_TRUE(events.empty());
    Scene& s = *engine.scene();
    SceneObject& copy = s.instantiate(*s.get(templateHandle));
    EXPECT_TRUE(events.empty());  // the copy keeps the source's inactive flag
    // Activation triggers the copy's create hook, by which time the muzzle is attached and the
    // speed is set.
    copy.setActive(true);
    EXPECT_EQ(events, (Events{"child found", "speed 10"}));
    EXPECT_NE(copy.handle(), templateHandle);
    // The child must be a new object under the copy, not the template's own muzzle.
    EXPECT_EQ(copy.findChild("muzzle")->parent(), &copy);
}

}  // namespace
}  // namespace sw
