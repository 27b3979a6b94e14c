// Templates made by name at run time, as scripts make bullets and wreck effects.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/content.h"
#include "support/test_engine.h"
#include "test_components.h"

namespace sw {
namespace {

using test::Marker;
using test::Probe;
using test::Spot;

// Makes copies of templates by name in a running scene and checks their references, placement,
// failures and preloading. The library is handed to addContentScenes, and scenes registered that
// way can then spawn from it; a scene added in code has no such link. Tests load a scene first,
// call spawnTemplate on it, and read the engine's log to see what was reported.
const std::string kFixtures = STRIKEWING_SOURCE_DIR "/tests/engine/content/fixtures";

class Templates : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::registerTestComponents(ComponentRegistry::global()); }
    // Level and Round come from content and share the library. Bare is made in code and never
    // given one, which is what the test of a scene without templates needs.
    void SetUp() override {
        addContentScenes(
            engine.scenes(),
            SceneList{{{"Level", "good/level.json"}, {"Round", "good/round_trip.json"}}, {}},
            folder, library);
        test::addScene(engine, "Bare", [](Scene& s) { s.createObject("Nothing"); });
    }
    std::size_t logLinesWith(std::string_view text) const {
        // engine is const inside this const method, so the cast is there to call log() on it; the
        // lines are only read.
        const auto& lines = const_cast<Engine&>(engine).log().lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }

    // Must be declared before library: members are initialised in the order of declaration, and
    // library is constructed from folder.
    std::shared_ptr<const ContentFolder> folder =
        std::make_shared<const ContentFolder>(kFixtures, ComponentRegistry::global());
    std::shared_ptr<TemplateLibrary> library = std::make_shared<TemplateLibrary>(folder);
    Engine engine;
};

TEST_F(Templates, EachCopyPointsIntoItselfAndIsPlacedBeforeItsHooksRun) {
    ASSERT_TRUE(engine.loadSceneNow("Level"));
    Scene& scene = *engine.scene();
    SceneObject* a = spawnTemplate(scene, TemplateRef{"turret"});
    SceneObject* b =
        spawnTemplate(scene, TemplateRef{"turret"}, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->get<Probe>()->target.get(), a->findChild("Muzzle"));
    EXPECT_EQ(b->get<Probe>()->target.get(), b->findChild("Muzzle"));
    EXPECT_EQ(b->get<Probe>()->marker.get(), b->findChild("Muzzle")->get<Marker>());
    EXPECT_EQ(a->position(), glm::vec3(0.0f));
    EXPECT_EQ(b->position(), glm::vec3(1, 2, 3));

    // Under a turned parent, the hooks already see the asked-for world position.
    SceneObject* player = scene.find("Player");
    // Player is a root at x = 10 turned 90 degrees about y, so with unit scale the world point (4,
    // 5, 6) is (-6, 5, -6) in its space. Passing the world position on as a local one would land
    // far from the values expected below.
    player->setLocalPosition({10, 0, 0});
    player->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    SceneObject* spark = spawnTemplate(scene, TemplateRef{"effects/spark"}, glm::vec3(4, 5, 6),
                                       glm::quat(1, 0, 0, 0), player);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->parent(), player);
    const glm::vec3 seen = spark->get<Spot>()->seenAt;
    // Going through the parent's rotation and back costs some rounding, so these compare with a
    // tolerance.
    EXPECT_NEAR(seen.x, 4.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 5.0f, 1e-4f);
    EXPECT_NEAR(seen.z, 6.0f, 1e-4f);
    // The template itself is untouched: a plain copy stands where the file puts it.
    SceneObject* plain = spawnTemplate(scene, TemplateRef{"effects/spark"});
    EXPECT_EQ(plain->position(), glm::vec3(0, 0, 1));
}

TEST_F(Templates, ABrokenOrMissingTemplateGivesNothingAndOneLogLine) {
    ASSERT_TRUE(engine.loadSceneNow("Level"));
    Scene& scene = *engine.scene();
    const std::size_t objects = scene.objectCount();
    EXPECT_FALSE(spawnTemplate(scene, TemplateRef{"loop_a"}));
    // Asked for twice on purpose: the count of 1 below shows a failure is logged once, not on each
    // attempt.
    EXPECT_FALSE(spawnTemplate(scene, TemplateRef{"loop_a"}));
    EXPECT_FALSE(spawnTemplate(scene, TemplateRef{"nope"}));
    // A failed spawn must leave no half-made objects behind.
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(
        logLinesWith(
            "Template 'loop_a' couldn't be loaded: resources/loop_b.json: object 'B/loop_a', key "
            "'template': cyclic template"),
        1u);
    EXPECT_EQ(logLinesWith("Template 'nope' couldn't be loaded: no template 'nope' in resources/"),
              1u);
}

TEST_F(Templates, ASceneNotFromContentHasNoTemplates) {
    ASSERT_TRUE(engine.loadSceneNow("Bare"));
    EXPECT_FALSE(spawnTemplate(*engine.scene(), TemplateRef{"turret"}));
    EXPECT_EQ(logLinesWith("Template 'turret' couldn't be made: scene 'Bare' has no templates"),
              1u);
}

TEST_F(Templates, ALoadedSceneHasTheTemplatesItsFieldsNameReady) {
    // Checked before the load, so the later result can be put down to loading Round.
    EXPECT_FALSE(library->loaded("effects/spark"));
    ASSERT_TRUE(engine.loadSceneNow("Round"));
    // The Probe on Ship names effects/spark in its shot field, and loading the scene is enough to
    // load that template; nothing has been spawned yet.
    EXPECT_TRUE(library->loaded("effects/spark"));
    EXPECT_FALSE(library->loaded("turret")) << "placed in the file, not named by a field";
}

}  // namespace
}  // namespace sw
