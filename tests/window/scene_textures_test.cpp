// What a level holds of the menus' textures: once its first frame is drawn, the window lets
// go of those the level neither names nor drew, and keeps the rest as they were.

#include "app/window/scene_textures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/data_dirs.h"
#include "app/register_all.h"
#include "app/window/gl_window.h"
#include "engine/content/content.h"
#include "engine/render/texture_cache.h"
#include "support/hidden_window.h"
#include "support/test_engine.h"

namespace sw {
namespace {

class SceneTexturesRun : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = test::openHiddenWindow(64, 64, error);
        if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
        ComponentRegistry& registry = ComponentRegistry::global();
        app::registerAllComponents(registry);
        auto folder =
            std::make_shared<const ContentFolder>(STRIKEWING_SOURCE_DIR "/content", registry);
        addContentScenes(engine.scenes(), folder->readSceneList(), folder,
                         std::make_shared<TemplateLibrary>(folder));
        textures.emplace(std::vector{app::dataDirs().generated / "textures"}, engine.log());
    }
    void TearDown() override {
        textures.reset();
        window.reset();
    }

    // Frames of the current scene as the window draws them, each drawing these textures.
    void draw(int frames, std::initializer_list<const char*> drawn) {
        for (int i = 0; i < frames; ++i) {
            keeper.beforeDraw(*engine.scene(), *textures);
            for (const char* name : drawn) textures->texture(TextureRef{name});
        }
    }

    Engine engine;
    std::unique_ptr<app::GlWindow> window;
    std::optional<TextureCache> textures;
    app::SceneTextures keeper;
};

TEST_F(SceneTexturesRun, ALevelLetsGoOfWhatOnlyTheMenusDrewAndKeepsWhatItNamesOrDraws) {
    ASSERT_TRUE(engine.loadSceneNow("Level Selection 1"));
    // What the menu drew: its own pictures, and some that the level names too — on its
    // target arrows, hidden until a target leaves the screen; in the target templates' fire
    // (a template's template); on its HUD; and one that the level draws without naming it.
    const char* menuOnly[] = {"mission_0", "level_tile", "button_wide"};
    const char* levelToo[] = {"aid_arrow", "particle_puff", "icon_fire", "icon_coin"};
    draw(3, {"mission_0", "level_tile", "button_wide", "aid_arrow", "particle_puff", "icon_fire",
             "icon_coin"});
    std::map<std::string, GLuint> before;
    for (const char* n : menuOnly) before[n] = textures->texture(TextureRef{n});
    for (const char* n : levelToo) before[n] = textures->texture(TextureRef{n});
    Image made;
    made.width = made.height = 1;
    made.rgba = {1, 2, 3, 255};
    textures->put("made", made);
    const GLuint madeId = textures->texture(TextureRef{"made"});

    ASSERT_TRUE(engine.loadSceneNow("Level1"));
    draw(1, {"icon_coin"});
    for (const char* n : menuOnly) EXPECT_TRUE(textures->loaded(n)) << n << ", before it settles";
    draw(1, {"icon_coin"});

    for (const char* n : menuOnly) {
        EXPECT_FALSE(textures->loaded(n)) << n;
        EXPECT_FALSE(glIsTexture(before[n])) << n;
    }
    for (const char* n : levelToo) {
        EXPECT_TRUE(textures->loaded(n)) << n;
        EXPECT_EQ(textures->texture(TextureRef{n}), before[n]) << n;
    }
    EXPECT_EQ(textures->texture(TextureRef{"made"}), madeId);
    EXPECT_TRUE(glIsTexture(madeId));

    // One let go is read again when something draws it.
    const GLuint again = textures->texture(TextureRef{"mission_0"});
    EXPECT_TRUE(glIsTexture(again));
    EXPECT_EQ(textures->size(TextureRef{"mission_0"}), glm::ivec2(256, 256));
}

// A scene whose launcher fires rockets from a template that nothing in the scene copied yet:
// the flash of the rocket's impact (a template the rocket's template names) keeps its
// texture.
TEST_F(SceneTexturesRun, TheTemplatesASceneNamesKeepTheirTexturesBeforeAnyCopyIsMade) {
    const std::filesystem::path folder = testing::TempDir() + "/scene_textures_pad";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "resources");
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::copy_file(STRIKEWING_SOURCE_DIR "/content/resources/impact_flash.json",
                               folder / "resources/impact_flash.json");
    std::ofstream(folder / "resources/rocket.json") << R"({"object": {"name": "Rocket",
        "components": [{"type": "ContactDamage", "fields": {"effect": "impact_flash"}}]}})";
    std::ofstream(folder / "scenes.json")
        << R"({"scenes": [{"name": "Pad", "file": "scenes/pad.json"}]})";
    std::ofstream(folder / "scenes/pad.json")
        << R"({"objects": [{"name": "Pad", "components": [{"type": "Launcher", "fields": {"projectile": "rocket"}}]}]})";
    Engine pad;
    auto content =
        std::make_shared<const ContentFolder>(folder.string(), ComponentRegistry::global());
    auto library = std::make_shared<TemplateLibrary>(content);
    addContentScenes(pad.scenes(), content->readSceneList(), content, library);
    ASSERT_TRUE(pad.loadSceneNow("Pad")) << pad.log().last().text;
    // A rocket struck something on an earlier visit: the flash's template is loaded.
    Scene earlier(nullptr, "earlier");
    ASSERT_TRUE(library->instantiate(earlier, TemplateRef{"impact_flash"}));

    const GLuint puff = textures->texture(TextureRef{"particle_puff"});
    textures->texture(TextureRef{"mission_0"});
    textures->startNotingUse();
    app::keepSceneTextures(*pad.scene(), *textures);
    EXPECT_TRUE(textures->loaded("particle_puff"));
    EXPECT_EQ(textures->texture(TextureRef{"particle_puff"}), puff);
    EXPECT_FALSE(textures->loaded("mission_0"));
}

TEST_F(SceneTexturesRun, AMissingTextureIsLoggedOnceAcrossScenes) {
    ASSERT_TRUE(engine.loadSceneNow("Level Selection 1"));
    textures->texture(TextureRef{"no_such_picture"});
    draw(2, {});
    ASSERT_TRUE(engine.loadSceneNow("Level1"));
    draw(2, {});
    textures->texture(TextureRef{"no_such_picture"});
    std::size_t lines = 0;
    for (const LogLine& l : engine.log().lines())
        if (l.text.find("no_such_picture") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace sw
