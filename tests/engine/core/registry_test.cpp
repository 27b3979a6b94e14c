/*
 * Checks that describing a component's members is enough for the registry to know their kinds,
 * reach them in an instance and correct references when an object is copied. Launcher supplies one
 * field for each case: a plain number, references inside and outside its object, a reference to
 * itself, a list and an asset. The first test uses a registry of its own, the second the global
 * one.
 */
#include "engine/core/registry.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

struct Launcher : Behaviour {
    int ammo = 6;
    ObjectRef muzzle;  // inside the template
    ObjectRef target;  // elsewhere in the scene
    Ref<Launcher> self;
    std::vector<ObjectRef> rack;
    AudioClipRef sound;
    static void describe(Fields<Launcher>& f) {
        f.add("ammo", &Launcher::ammo)
            .add("muzzle", &Launcher::muzzle)
            .add("target", &Launcher::target)
            .add("self", &Launcher::self)
            .add("rack", &Launcher::rack)
            .add("sound", &Launcher::sound);
    }
};

TEST(Registry, FieldKindsFollowTheMemberTypes) {
    ComponentRegistry registry;
    const ComponentType& t = registry.add<Launcher>("Launcher");
    EXPECT_EQ(registry.find("Launcher"), &t);
    EXPECT_EQ(registry.find(typeid(Launcher)), &t);
    ASSERT_EQ(t.fields.size(), 6u);
    EXPECT_EQ(t.field("ammo")->kind, FieldKind::Int);
    EXPECT_EQ(t.field("muzzle")->kind, FieldKind::Object);
    EXPECT_EQ(t.field("self")->kind, FieldKind::Component);
    EXPECT_EQ(registry.nameOf(t.field("self")->refType), "Launcher");
    EXPECT_TRUE(t.field("rack")->list);
    EXPECT_EQ(t.field("rack")->kind, FieldKind::Object);
    EXPECT_EQ(t.field("sound")->kind, FieldKind::AudioClip);
    // Launcher overrides none of the behaviour hooks, so its hook mask is empty.
    EXPECT_EQ(t.hooks, 0u);

    // A field stores no value itself: address finds the member inside the instance it is given. It
    // returns an untyped pointer, so the cast must match the field's kind.
    Launcher l;
    *static_cast<int*>(t.field("ammo")->address(l)) = 3;
    EXPECT_EQ(l.ammo, 3);
    t.field("rack")->listResize(l, 2);
    EXPECT_EQ(l.rack.size(), 2u);
    EXPECT_EQ(t.make()->enabled(), true);
}

TEST(Registry, ATemplateCopyPointsItsInnerReferencesAtTheCopy) {
    // instantiate takes no registry argument, so the type is described in the global registry
    // before any copy is made.
    ComponentRegistry::global().add<Launcher>("Launcher");
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) {
        SceneObject& radar = s.createObject("radar");
        SceneObject& missile = s.createObject("missile");
        SceneObject& muzzle = s.createObject("muzzle", &missile);
        auto& l = missile.add<Launcher>();
        l.muzzle = &muzzle;
        l.target = &radar;
        l.self = &l;
        // One list mixes an inner and an outer target, so each element has to be decided
        // separately.
        l.rack = {&muzzle, &radar};
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    Scene& s = *engine.scene();
    // muzzle and the launcher itself lie inside the copied subtree and must be swapped for their
    // twins; radar lies outside and must stay shared.
    SceneObject& copy = s.instantiate(*s.find("missile"));
    auto* l = copy.get<Launcher>();
    SceneObject* copiedMuzzle = copy.findChild("muzzle");
    EXPECT_EQ(l->muzzle.get(), copiedMuzzle);
    EXPECT_EQ(l->target.get(), s.find("radar"));
    EXPECT_EQ(l->self.get(), l);
    EXPECT_EQ(l->rack[0].get(), copiedMuzzle);
    EXPECT_EQ(l->rack[1].get(), s.find("radar"));
    // Fixing up the copy must leave the original's references as they were.
    EXPECT_EQ(s.find("missile")->get<Launcher>()->muzzle.get(),
              s.find("missile")->findChild("muzzle"));
}

}  // namespace
}  // namespace sw
