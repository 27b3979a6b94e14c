// The example in content/README.md is real: its files load, build what the text says, and
// pass the content check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Copies the JSON examples out of the content README into a temporary folder, loads the scene
// among them and checks the built objects against the values the text promises. Radar and Turret
// exist here to give the example files components to name, and they go into a registry local to
// the test. The files must be written before the scene is loaded, and the folder stays until the
// content check has read it too.
struct Radar : Component {
    float sweep = 0.0f;
    Color tint{1.0f};
    static void describe(Fields<Radar>& f) {
        f.add("sweep", &Radar::sweep).add("tint", &Radar::tint);
    }
};

// The strings in describe are the field names the JSON files use, so renaming one breaks the
// README example even though the C++ still compiles.
struct Turret : Component {
    float range = 0.0f;
    int burst = 1;
    ObjectRef barrel, camera;
    Ref<Radar> radar;
    TemplateRef shot;
    AudioClipRef fire;
    static void describe(Fields<Turret>& f) {
        f.add("range", &Turret::range)
            .add("burst", &Turret::burst)
            .add("barrel", &Turret::barrel)
            .add("camera", &Turret::camera)
            .add("radar", &Turret::radar)
            .add("shot", &Turret::shot)
            .add("fire", &Turret::fire);
    }
};

// Writes each ```json block that opens with "// <path>" into `dir`; returns how many.
int writeExampleFiles(const fs::path& dir) {
    std::ifstream readme(STRIKEWING_SOURCE_DIR "/content/README.md");
    std::string line;
    int files = 0;
    while (std::getline(readme, line)) {
        // The whole line must match, so a fence with anything after "json" is passed over.
        if (line != "```json") continue;
        std::string first;
        std::getline(readme, first);
        // A block without a path line is an illustration, not a file; it is skipped and not
        // counted.
        if (first.rfind("// ", 0) != 0) continue;
        // Dropping the three characters of "// " turns "// scenes/range.json" into
        // scenes/range.json below dir.
        const fs::path path = dir / first.substr(3);
        fs::create_directories(path.parent_path());
        std::ofstream out(path);
        // The path line is kept in the file, so the example also relies on the loader accepting a
        // leading // comment.
        out << first << '\n';
        while (std::getline(readme, line) && line != "```") out << line << '\n';
        ++files;
    }
    return files;
}

TEST(ReadmeExample, LoadsAndBuildsWhatTheTextSays) {
    ComponentRegistry registry;
    registry.add<Turret>("Turret");
    registry.add<Radar>("Radar");
    // The process id keeps parallel runs out of each other's folder, and remove_all clears what an
    // earlier run may have left.
    const fs::path dir =
        fs::temp_directory_path() / ("strikewing-readme-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Adding or removing an example file in the README means changing this count.
    ASSERT_EQ(writeExampleFiles(dir), 5);
    const ContentFolder folder(dir, registry);

    const LoadResult loaded = folder.loadScene("scenes/range.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    Scene scene(nullptr, "Range");
    buildPlan(*loaded.plan, scene);
    std::vector<std::string> order;
    scene.forEachObject([&](const SceneObject& o) { order.push_back(o.name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"Rig", "Main Camera", "Radar Dish", "North Turret",
                                               "Barrel", "South Turret", "Barrel"}));
    // The scene is not live, so finds (active objects only) would see nothing.
    auto named = [&](std::string_view name) {
        SceneObject* found = nullptr;
        scene.forEachObject([&](SceneObject& o) {
            // Keeps the first match, which matters for a repeated name such as "Barrel".
            if (!found && o.name() == name) found = &o;
        });
        return found;
    };
    SceneObject* north = named("North Turret");
    ASSERT_TRUE(north);
    const Turret* t = north->get<Turret>();
    EXPECT_EQ(t->range, 650.0f);
    EXPECT_EQ(t->burst, 3);
    // Both turrets have a Barrel, so this proves the reference stays within its own copy.
    EXPECT_EQ(t->barrel.get(), north->findChild("Barrel"));
    EXPECT_EQ(t->barrel->localScale(), glm::vec3(1, 1, 2));
    EXPECT_EQ(t->radar.get(), named("Radar Dish")->get<Radar>());
    EXPECT_EQ(t->camera.get(), named("Main Camera"));
    EXPECT_EQ(t->shot.name, "shell");
    EXPECT_EQ(t->fire.name, "cannon");
    EXPECT_EQ(named("Radar Dish")->get<Radar>()->tint, Color(0, 1, 0, 1));

    const ContentCheck check = checkContent(folder);
    EXPECT_TRUE(check.errors.empty()) << check.errors.front();
    EXPECT_EQ(check.templates, 2u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sw
