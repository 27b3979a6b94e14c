// Good scene files: what they build, and that a dump loads back into the same scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/content/content.h"
#include "engine/math/math.h"
#include "support/test_engine.h"
#include "test_components.h"

namespace sw {
namespace {

using test::Marker;
using test::Probe;
using test::Special;

// Loads well-formed scene files from the fixture folder, builds them and checks the objects,
// values and references that come out. The early tests build into a Scene of their own, with no
// engine, through loadScene and buildPlan. The later ones register files with an Engine to cover
// what needs running frames: removal, failed loads and background loads. One test splits reading
// from building to show that the second step needs no files.
const std::string kFixtures = STRIKEWING_SOURCE_DIR "/tests/engine/content/fixtures";

// GoogleTest makes a new fixture object for each test, so tests share the global registry but not
// the folder.
class SceneFiles : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::registerTestComponents(ComponentRegistry::global()); }

    // Held by shared_ptr because addContentScenes and contentScenePreparer take it in that form.
    std::shared_ptr<const ContentFolder> folder =
        std::make_shared<const ContentFolder>(kFixtures, ComponentRegistry::global());

    // Builds a file into `scene` (which stays alive for references to resolve).
    void build(const std::string& file, Scene& scene) {
        const LoadResult loaded = folder->loadScene(file);
        // ASSERT returns from this helper, not from the test that called it. After a failed load
        // the scene stays empty, and the caller's own checks have to catch that.
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
        buildPlan(*loaded.plan, scene);
    }
    static std::vector<std::string> rootNames(const Scene& scene) {
        std::vector<std::string> names;
        scene.forEachObject([&](const SceneObject& o) {
            // An object without a parent is a root; the names come out in the order forEachObject
            // visits them.
            if (!o.parent()) names.push_back(o.name());
        });
        return names;
    }
    static SceneObject* at(const Scene& scene, std::string_view path) {
        // The part before the first slash picks a root and the rest goes to findChild in one
        // piece: "Ship/Gun" finds root Ship, then its child Gun. Without a slash, substr(0, npos)
        // is the whole path and the root itself is returned. A root that doesn't exist gives null,
        // so callers assert before they dereference.
        const auto slash = path.find('/');
        SceneObject* root = nullptr;
        scene.forEachObject([&](SceneObject& o) {
            if (!root && !o.parent() && o.name() == path.substr(0, slash)) root = &o;
        });
        return root && slash != std::string_view::npos ? root->findChild(path.substr(slash + 1))
                                                       : root;
    }
};

TEST_F(SceneFiles, EveryKindOfValueLandsInItsField) {
    Scene scene(nullptr, "round trip");
    build("good/round_trip.json", scene);
    EXPECT_EQ(rootNames(scene), (std::vector<std::string>{"Rig", "Ship"}));
    SceneObject* ship = at(scene, "Ship");
    SceneObject* gun = at(scene, "Ship/Gun");
    SceneObject* hud = at(scene, "Rig/HUD");
    ASSERT_TRUE(ship && gun && hud);
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->layer(), 8);
    EXPECT_EQ(ship->localPosition(), glm::vec3(1.5f, 2.0f, -3.25f));
    // The angles go through the engine's own conversion, so the check holds exactly without
    // repeating its axis order here.
    EXPECT_EQ(ship->localRotation(), eulerToRotation({10.0f, 45.0f, -30.0f}));
    EXPECT_EQ(ship->localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(gun->activeSelf());
    // Already of unit length (four times 0.25 is 1), so normalising on load leaves it as it is and
    // an exact comparison works.
    EXPECT_EQ(gun->localRotation(), glm::quat(0.5f, 0.5f, 0.5f, 0.5f));

    const Probe* p = ship->get<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->speed, 0.1f);
    EXPECT_TRUE(p->armed);
    // Covers text outside ASCII and escaped quotes in one string.
    EXPECT_EQ(p->label, "飞机 \"one\"");
    EXPECT_EQ(p->size, glm::vec2(640.0f, 480.0f));
    EXPECT_EQ(p->offset, glm::vec3(0.5f, -0.25f, 0.001f));
    EXPECT_EQ(p->tint, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(p->target.get(), hud);
    ASSERT_TRUE(p->marker);
    EXPECT_EQ(p->marker->value, 11) << "index 1 picks the second Special";
    ASSERT_EQ(p->rack.size(), 3u);
    EXPECT_EQ(p->rack[0].get(), gun);
    // A null in a list keeps its place; if it were dropped, ship would move from index 2 to index
    // 1.
    EXPECT_FALSE(p->rack[1]);
    EXPECT_EQ(p->rack[2].get(), ship);
    ASSERT_EQ(p->peers.size(), 2u);
    EXPECT_EQ(p->peers[0].get(), hud->get<Probe>());
    // A component may refer to itself, so references can't be resolved before the component they
    // point at exists.
    EXPECT_EQ(p->peers[1].get(), p);
    EXPECT_EQ(p->sound.name, "engine_loop");
    EXPECT_EQ(p->icon.name, "icons/ship");
    EXPECT_EQ(p->mesh.name, "ship_body");
    EXPECT_EQ(p->material.name, "hull");
    EXPECT_EQ(p->shot.name, "effects/spark");
    EXPECT_EQ(p->steps, (std::vector<int>{3, 1, 2}));
    // An empty string in a list is a value of its own and must not be dropped.
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", ""}));
    // get also returns a component that is switched off, which is how its fields can be checked
    // here.
    const Marker* disabled = ship->get<Marker>();
    ASSERT_TRUE(disabled);
    EXPECT_FALSE(disabled->enabled());
    EXPECT_EQ(disabled->value, 2);
    // The placed template points at its own child, inside this scene.
    SceneObject* nose = at(scene, "Ship/Nose Turret");
    ASSERT_TRUE(nose);
    EXPECT_EQ(nose->get<Probe>()->target.get(), nose->findChild("Muzzle"));
}

TEST_F(SceneFiles, ADumpLoadsBackIntoTheSameScene) {
    Scene first(nullptr, "first");
    build("good/round_trip.json", first);
    const std::string dumped = dumpScene(first, ComponentRegistry::global());

    const LoadResult again = folder->loadSceneText("dump.json", dumped);
    ASSERT_TRUE(again.ok()) << again.errors.front();
    Scene second(nullptr, "second");
    buildPlan(*again.plan, second);
    // Comparing the two dumps as text covers each value the dump writes, including the order of
    // objects.
    EXPECT_EQ(dumpScene(second, ComponentRegistry::global()), dumped);
    // Same objects in the same creation order, with references to the same places.
    ASSERT_EQ(second.objectCount(), first.objectCount());
    // The first scene is still alive, so a reference that wrongly led back into it would show up
    // as a different pointer here.
    const Probe* p = at(second, "Ship")->get<Probe>();
    EXPECT_EQ(p->target.get(), at(second, "Rig/HUD"));
    EXPECT_EQ(p->marker->value, 11);
    EXPECT_EQ(p->rack[0].get(), at(second, "Ship/Gun"));
}

TEST_F(SceneFiles, ATemplatePlacedTwiceKeepsEachPlacementsOverridesToItself) {
    Scene scene(nullptr, "twice");
    build("good/placed_twice.json", scene);
    // Both roots come from one template, and each takes the name its placement gives it.
    EXPECT_EQ(rootNames(scene), (std::vector<std::string>{"Left", "Right"}));
    SceneObject* left = at(scene, "Left");
    SceneObject* right = at(scene, "Right");
    SceneObject* leftMuzzle = at(scene, "Left/Muzzle");
    SceneObject* rightMuzzle = at(scene, "Right/Muzzle");
    ASSERT_TRUE(left && right && leftMuzzle && rightMuzzle);

    EXPECT_EQ(left->localPosition(), glm::vec3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(right->localPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(left->tag(), "Target");  // from the template
    EXPECT_EQ(right->tag(), "Fighter");
    EXPECT_EQ(left->get<Probe>()->count, 1);
    EXPECT_EQ(right->get<Probe>()->count, 2);
    EXPECT_EQ(left->get<Probe>()->label, "left");
    EXPECT_EQ(right->get<Probe>()->label, "") << "unset fields keep the template's values";

    // Each copy's inner references point into that copy...
    EXPECT_EQ(left->get<Probe>()->target.get(), leftMuzzle);
    EXPECT_EQ(left->get<Probe>()->marker.get(), leftMuzzle->get<Marker>());
    EXPECT_EQ(right->get<Probe>()->marker.get(), rightMuzzle->get<Marker>());
    // ...unless the scene points one elsewhere, here by an id it gave the other muzzle.
    EXPECT_EQ(right->get<Probe>()->target.get(), leftMuzzle);

    EXPECT_EQ(leftMuzzle->get<Marker>()->value, 7);
    EXPECT_EQ(rightMuzzle->get<Marker>()->value, 1);
    EXPECT_TRUE(leftMuzzle->activeSelf());
    EXPECT_FALSE(rightMuzzle->activeSelf());
    EXPECT_FALSE(leftMuzzle->get<Probe>());
    // The template's Muzzle has no Probe, as the left copy shows; the right placement adds one
    // through its overrides.
    ASSERT_TRUE(rightMuzzle->get<Probe>());
    EXPECT_EQ(rightMuzzle->get<Probe>()->label, "added");
    // Flag is a child added by the right placement, so finding it on the left would mean the
    // copies share data.
    EXPECT_FALSE(left->findChild("Flag"));
    ASSERT_TRUE(right->findChild("Flag"));
    EXPECT_EQ(right->findChild("Flag")->get<Special>()->value, 9);
}

TEST_F(SceneFiles, AnIncludedRigComesFirstAndTheSceneAddsToIt) {
    Scene scene(nullptr, "level");
    build("good/level.json", scene);
    EXPECT_EQ(rootNames(scene), (std::vector<std::string>{"Rig", "Player"}));
    SceneObject* camera = at(scene, "Rig/Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->localPosition(), glm::vec3(0.0f, 5.0f, -10.0f));
    EXPECT_EQ(at(scene, "Rig/HUD")->layer(), 5);
    // The rig's own reference resolved inside the rig file...
    EXPECT_EQ(at(scene, "Rig/HUD")->get<Probe>()->target.get(), camera);
    // ...the scene reaches into the rig by path, and its id "cam" is its own.
    const Probe* player = at(scene, "Player")->get<Probe>();
    EXPECT_EQ(player->target.get(), camera);
    EXPECT_EQ(player->marker.get(), camera->get<Marker>());
    ASSERT_EQ(player->rack.size(), 1u);
    EXPECT_EQ(player->rack[0].get(), at(scene, "Player"));
}

TEST_F(SceneFiles, AReferenceToAnObjectRemovedAtRunTimeReadsAsMissing) {
    // Removal needs a running engine: the object is gone for references once a frame has run.
    Engine engine;
    addContentScenes(engine.scenes(), SceneList{{{"Two", "good/two_objects.json"}}, {}}, folder,
                     nullptr);
    ASSERT_TRUE(engine.loadSceneNow("Two"));
    Scene& scene = *engine.scene();
    // Points into object A, which stays in the scene, so p is still valid after B is removed.
    const Probe* p = scene.find("A")->get<Probe>();
    ASSERT_EQ(p->target.get(), scene.find("B"));
    ASSERT_TRUE(p->marker);

    scene.remove(*scene.find("B"));
    // The checks below come after a frame because remove is not relied on to finish at once.
    test::runFrames(engine, 1);
    EXPECT_FALSE(p->target);
    EXPECT_FALSE(p->marker);
    EXPECT_FALSE(p->rack[0]);
    // A reference whose object is gone is written as null, so the dump doesn't name something that
    // no longer exists.
    EXPECT_NE(dumpScene(scene, ComponentRegistry::global()).find("\"target\": null"),
              std::string::npos);
}

TEST_F(SceneFiles, ABadFileLeavesTheCurrentSceneAsItWas) {
    Engine engine;
    addContentScenes(
        engine.scenes(),
        SceneList{{{"Two", "good/two_objects.json"}, {"Broken", "bad/three_problems.json"}}, {}},
        folder, nullptr);
    ASSERT_TRUE(engine.loadSceneNow("Two"));
    const Scene* before = engine.scene();
    const std::string dumpBefore = dumpScene(*before, ComponentRegistry::global());

    // Tries both ways in: loadSceneNow reports failure through its result, while loadScene returns
    // nothing used here and is given two frames to act.
    EXPECT_FALSE(engine.loadSceneNow("Broken"));
    engine.loadScene("Broken");
    test::runFrames(engine, 2);
    // The same pointer shows the scene was not rebuilt, and the same dump shows its contents were
    // not touched.
    EXPECT_EQ(engine.scene(), before);
    EXPECT_EQ(dumpScene(*engine.scene(), ComponentRegistry::global()), dumpBefore);
    // The log gives the first error in full and counts the rest: the file has three, hence "and 2
    // more".
    EXPECT_TRUE(
        engine.log().contains("Scene 'Broken' couldn't be loaded: bad/three_problems.json: object "
                              "'A', key 'layer': 40 is not a layer "
                              "(0 to 31) (and 2 more)"));
}

TEST_F(SceneFiles, PreparingReadsTheFilesAndTheBuildStepOnlyMakesObjects) {
    // A copy of the content the test can take away between the two steps.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("strikewing-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "shared");
    std::filesystem::create_directories(dir / "good");
    // These two files are all that the level needs: the scene and the rig it includes.
    std::filesystem::copy(kFixtures + "/good/level.json", dir / "good");
    std::filesystem::copy(kFixtures + "/shared/rig.json", dir / "shared");
    auto copy = std::make_shared<const ContentFolder>(dir, ComponentRegistry::global());

    PreparedScene prepared;
    // contentScenePreparer returns a function, and the last pair of parentheses calls it on the
    // worker thread. The join must come before prepared is read, since both threads use that
    // variable.
    std::thread worker(
        [&] { prepared = contentScenePreparer(copy, "good/level.json", nullptr)(); });
    worker.join();
    // With the files gone before build runs, a build step that still read from disk would fail
    // here.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(prepared.error.empty()) << prepared.error;
    Scene scene(nullptr, "level");
    prepared.build(scene);
    EXPECT_EQ(rootNames(scene), (std::vector<std::string>{"Rig", "Player"}));
    // Rig, its children Main Camera and HUD, and Player make four.
    EXPECT_EQ(scene.objectCount(), 4u);
}

TEST_F(SceneFiles, ABackgroundLoadReplacesTheSceneWhenReady) {
    Engine engine;
    addContentScenes(
        engine.scenes(),
        SceneList{{{"Two", "good/two_objects.json"}, {"Level", "good/level.json"}}, {}}, folder,
        nullptr);
    ASSERT_TRUE(engine.loadSceneNow("Two"));
    const auto load = engine.loadSceneInBackground("Level");
    // Frames must keep running while waiting, because the finished load is put in place by the
    // engine's own frames. The bound of 600 turns a load that never ends into a failed assertion
    // instead of a hang.
    for (int i = 0; i < 600 && !load->done(); ++i) {
        test::runFrames(engine, 1);
        // The short sleep gives the background work time; without it the 600 frames could be over
        // before the files are read.
        if (!load->done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->done());
    EXPECT_EQ(engine.scene()->name(), "Level");
    EXPECT_TRUE(engine.scene()->find("Player"));
}

}  // namespace
}  // namespace sw
