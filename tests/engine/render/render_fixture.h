#pragma once
// A hidden window with a GL context of the API under test, a renderer on it and an engine
// for code-built scenes; plus views as a camera looking along +z would give them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "app/window/gl_window.h"
#include "engine/render/renderer.h"
#include "support/hidden_window.h"
#include "support/test_engine.h"

namespace sw::test {

inline const char* apiName(GlApi api) {
    return api == GlApi::Desktop ? "Gl33" : "Es30";
}

class RenderFixture : public ::testing::TestWithParam<GlApi> {
  protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const bool gles = GetParam() == GlApi::Es;
        std::string error;
        window = test::openHiddenWindow(kWidth, kHeight, error, gles);
        if (!window)
            GTEST_SKIP() << "no OpenGL " << (gles ? "ES 3.0" : "3.3") << " context here: " << error;
        ASSERT_EQ(window->api(), GetParam());
        RendererConfig config;
        const std::string generated = std::string(STRIKEWING_BINARY_DIR) + "/content-generated";
        config.meshFolders = {generated + "/meshes"};
        config.textureFolders = {generated + "/textures"};
        renderer = std::make_unique<Renderer>(window->api(), config, engine.log());
        ASSERT_TRUE(renderer->ok())
            << (engine.log().lines().empty() ? "" : engine.log().lines().back().text);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    Scene& scene(std::function<void(Scene&)> build) {
        addScene(engine, "S", std::move(build));
        EXPECT_TRUE(engine.loadSceneNow("S"));
        return *engine.scene();
    }

    // Perspective, looking along +z from `eye`, +x to the right and +y up on screen.
    static RenderView perspectiveView(glm::vec3 eye, float depth = 0.0f) {
        RenderView v;
        v.viewport = {0, 0, kWidth, kHeight};
        v.view = glm::lookAtLH(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        v.projection =
            glm::perspectiveLH_NO(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 1000.0f);
        v.position = eye;
        v.depth = depth;
        return v;
    }
    // Orthographic over the whole screen in pixels, origin bottom-left, looking along +z.
    static RenderView screenView(float depth) {
        RenderView v;
        v.viewport = {0, 0, kWidth, kHeight};
        v.view = glm::lookAtLH(glm::vec3(0, 0, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        v.projection = glm::orthoLH_NO(0.0f, float(kWidth), 0.0f, float(kHeight), 0.1f, 100.0f);
        v.clear = ViewClear::DepthOnly;
        v.depth = depth;
        return v;
    }

    Image draw(const Scene& s, std::vector<RenderView> views) {
        renderer->beginFrame(window->drawableSize());
        renderer->drawScene(s, views);
        return renderer->readPixels();
    }

    static glm::ivec4 pixel(const Image& img, int x, int yFromTop) {
        const std::uint8_t* p = &img.rgba[static_cast<std::size_t>((yFromTop * img.width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }

    Engine engine;
    std::unique_ptr<app::GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace sw::test
