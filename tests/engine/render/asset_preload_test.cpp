#include "engine/render/asset_preload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/window/camera_views.h"
#include "engine/visual/visual.h"
#include "render_fixture.h"
#include "showcase_scene.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class AssetPreloadTest : public test::RenderFixture {
  protected:
    // Links to every generated file, in a folder of this test's own that can be taken away.
    static fs::path linkedCopy(const fs::path& folder, const fs::path& to) {
        fs::create_directories(to);
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            std::error_code ec;
            fs::create_hard_link(e.path(), to / e.path().filename(), ec);
            if (ec) fs::copy_file(e.path(), to / e.path().filename());
        }
        return to;
    }
    // The log's lines from the how-manyth on.
    std::vector<std::string> linesFrom(std::size_t first) {
        std::vector<std::string> texts;
        const auto& lines = engine.log().lines();
        for (std::size_t i = first; i < lines.size(); ++i) texts.push_back(lines[i].text);
        return texts;
    }
};

// The showcase level and an object whose mesh and texture no folder has. A renderer whose
// caches took the scene's files read ahead draws the same picture, to the pixel, as one that
// read them as it drew, though the files are gone by the time it draws; what no folder had
// is left to the draw, which says so as before.
TEST_P(AssetPreloadTest, APreloadedSceneDrawsTheSamePictureWithItsFilesGone) {
    Scene& s = scene([](Scene& sc) {
        test::buildShowcase(sc);
        auto& stray = sc.createObject("stray").add<MeshRenderer>();
        stray.mesh = MeshRef{"no-such-mesh"};
        stray.texture = TextureRef{"no-such-texture"};
    });
    test::runFrames(engine, 30);
    std::vector<RenderView> views;
    app::cameraViews(s, window->drawableSize(), views);
    const std::size_t linesBefore = engine.log().lines().size();
    const Image asDrawn = draw(s, views);
    const std::vector<std::string> drawLines = linesFrom(linesBefore);
    EXPECT_EQ(drawLines.size(), 2u) << "the stray's mesh and texture";

    const fs::path dir =
        fs::path(STRIKEWING_BINARY_DIR) /
        ("asset-preload-" + std::to_string(::getpid()) + test::apiName(GetParam()));
    RendererConfig config;
    config.meshFolders = {linkedCopy(renderer->meshes().folders().front(), dir / "meshes")};
    config.textureFolders = {linkedCopy(renderer->textures().folders().front(), dir / "textures")};
    Renderer preloaded(window->api(), config, engine.log());
    ASSERT_TRUE(preloaded.ok());
    AssetPreload preload(s, config.meshFolders, config.textureFolders);
    preload.handTo(preloaded.meshes(), preloaded.textures());
    fs::remove_all(dir);

    const std::size_t linesBetween = engine.log().lines().size();
    preloaded.beginFrame(window->drawableSize());
    preloaded.drawScene(s, views);
    const Image picture = preloaded.readPixels();
    EXPECT_EQ(linesFrom(linesBetween), drawLines);
    ASSERT_EQ(picture.rgba.size(), asDrawn.rgba.size());
    EXPECT_TRUE(picture.rgba == asDrawn.rgba);
}

INSTANTIATE_TEST_SUITE_P(Apis, AssetPreloadTest, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return std::string(test::apiName(info.param)); });

}  // namespace
}  // namespace sw
