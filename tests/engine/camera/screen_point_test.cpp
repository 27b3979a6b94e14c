/*
 * Checks that an object's name can be turned into the pixel where it shows, and that a replay can
 * press a button that way. The fixture's three cameras show the same objects at different pixels,
 * so the result tells which camera was chosen. The first tests ask screenPointOfObject directly,
 * for places and for the wording of its errors. The last hands it to a ReplayPlayer as the way to
 * place names, runs frames, and counts the releases a script on the button sees.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/interaction/interaction.h"
#include "engine/physics/physics.h"
#include "engine/replay/replay.h"
#include "support/test_engine.h"

namespace sw {
namespace {

// Three cameras at the origin looking along +z on a 1280 x 720 screen:
//   "overlay" depth 5, shows layer 3 only;
//   "wide"    depth 2, perspective with a 90-degree view: (x, y, z) shows at
//             ((x / (z * 16/9) + 1) * 640, (y / z + 1) * 360);
//   "flat"    depth 1, orthographic, 5 units up and down: at ((x / (5 * 16/9) + 1) * 640, (y / 5 +
//   1) * 360).
// "Play button" is on layer 8 at (5, 0, 10), its collider's centre 2.5 above it.
class ScreenPointTest : public ::testing::Test {
  protected:
    Engine engine;

    // One test calls this again by hand to get a fresh scene on the same engine.
    void SetUp() override {
        test::addScene(engine, "Menu", [](Scene& s) {
            auto camera = [&](const char* name, float depth) -> Camera& {
                Camera& c = s.createObject(name).add<Camera>();
                c.depth = depth;
                return c;
            };
            // Deepest of the three, but its mask has only the bit for layer 3. It must be passed
            // over for the objects here, though its depth would put it first.
            camera("overlay", 5).cullingMask = 1 << 3;
            camera("wide", 2).fieldOfView = 90.0f;
            Camera& flat = camera("flat", 1);
            flat.orthographic = true;
            flat.orthographicSize = 5.0f;

            SceneObject& play = s.createObject("Play button");
            play.setLayer(8);
            play.setLocalPosition({5, 0, 10});
            // Moves the centre to (5, 2.5, 10), away from the object's own position, so a result
            // taken from the object and not the collider would show up in y.
            play.add<BoxCollider>().center = {0, 2.5f, 0};
            s.createObject("Behind").setLocalPosition({0, 0, -10});
            s.createObject("Far right").setLocalPosition({100, 0, 10});
            SceneObject& panel = s.createObject("Panel");
            panel.setLocalPosition({-5, 0, 10});
            SceneObject& knob = s.createObject("knob", &panel);
            // Local to the panel, so the knob stands at (-5, -5, 10) in the world.
            knob.setLocalPosition({0, -5, 0});
            knob.add<SphereCollider>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Menu"));
    }
    Scene& scene() { return *engine.scene(); }
    // Disables the camera and leaves its object active. It stays off until the scene is loaded
    // again.
    void switchOff(const char* camera) { scene().find(camera)->get<Camera>()->setEnabled(false); }
};

TEST_F(ScreenPointTest, TheHighestDepthCameraThatShowsTheLayerPlacesTheCollidersCentre) {
    auto placed = [&](const char* name, glm::vec2 expected) {
        std::string error;
        const auto point = screenPointOfObject(scene(), name, error);
        ASSERT_TRUE(point) << name << ": " << error;
        EXPECT_LT(glm::length(*point - expected), 1e-3f)
            << name << " at " << point->x << ", " << point->y;
    };
    // Through "wide": x is (5 / 17.78 + 1) * 640 = 820 and y is (2.5 / 10 + 1) * 360 = 450.
    placed("Play button", {820, 450});
    placed("Panel", {460, 180});  // no collider of its own: its child's
    switchOff("wide");
    // Now "flat" is the highest that shows layer 8, and distance no longer counts: (5 / 8.889 + 1)
    // * 640 = 1000 and (2.5 / 5 + 1) * 360 = 540.
    placed("Play button", {1000, 540});
}

TEST_F(ScreenPointTest, ItSaysWhyWhenAnObjectCannotBePlaced) {
    struct Case {
        const char* name;
        std::vector<const char*> camerasOff;
        const char* error;
    };
    // With "wide" and "flat" off only "overlay" is left, and it does not show layer 8. "Far right"
    // comes to (100 / 17.78 + 1) * 640 = 4240, far beyond 1280, and the message gives that pixel.
    const Case cases[] = {
        {"Nope", {}, "no active object named 'Nope'"},
        {"Play button", {"wide", "flat"}, "no enabled camera shows layer 8 of 'Play button'"},
        {"Behind", {}, "'Behind' is behind camera 'wide'"},
        {"Far right", {}, "'Far right' is off the screen at (4240, 360) through camera 'wide'"},
    };
    for (const Case& c : cases) {
        // Brings back the cameras the case before switched off. The last two cases need "wide"
        // again.
        SetUp();
        for (const char* off : c.camerasOff) switchOff(off);
        std::string error;
        EXPECT_EQ(screenPointOfObject(scene(), c.name, error), std::nullopt) << c.name;
        EXPECT_EQ(error, c.error);
    }
}

// A button with a script that counts releases over it, seen through the wide camera.
class CountReleases : public Behaviour {
  public:
    explicit CountReleases(int* releases) : releases(releases) {}
    int* releases;
    void onFrame() override {
        // Looked up by name each frame, so the scene must have this camera enabled or not, but
        // present.
        const Camera& wide = *scene().find("wide")->get<Camera>();
        if (pointerReleasedOn(wide, ButtonTarget(&object()))) ++*releases;
    }
};

TEST_F(ScreenPointTest, AReplayPressesAButtonByName) {
    int releases = 0;
    scene().find("Play button")->add<CountReleases>(&releases);
    // Parsing accepts @Nope, because names are looked up only when their frame comes.
    const ReplayParseResult parsed = parseReplay(
        "1 mouse down @Play button\n2 mouse up @Play button\n4 mouse down @Nope\n", "menu.replay");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ReplayPlayer player(parsed.script);
    std::string error;
    // The feed holds references to the player and the error, so frames may run only while these
    // locals live.
    engine.addInputFeed([&](std::uint64_t frame, InputTracker& input) {
        player.apply(
            frame, input,
            [&](const std::string& name, std::string& why) {
                return screenPointOfObject(scene(), name, why);
            },
            error);
    });
    // Frames count from 0, so this runs 0 to 3: the press at 1, the release at 2, and not yet the
    // bad name at 4.
    test::runFrames(engine, 4);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(error, "");
    test::runFrames(engine, 1);
    // The 3 is the line in the replay's text, not the frame, which is 4.
    EXPECT_EQ(error, "menu.replay:3: cannot place @Nope: no active object named 'Nope'");
}

}  // namespace
}  // namespace sw
