/*
 * Draws widgets through the ImGui-backed GUI in a real window, once per GL API, and judges them by
 * the pixels read back and the clicks counted. Most tests hand a draw callback to pass(), which
 * runs it between beginPass and endPass, while send() feeds mouse events to the GUI between
 * passes, so a click shows up in a later pass. The runtime texture test instead lets the engine's
 * own frame run the GUI pass over a scene's widgets.
 */
#include "app/window/imgui_gui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/font_set.h"
#include "engine/render/texture_cache.h"
#include "engine/visual/runtime_textures.h"
#include "engine/widgets/widgets.h"
#include "render_fixture.h"

namespace sw {
namespace {

using test::RenderFixture;

// Adds a GUI to the base fixture's window and renderer. It is built after them and has to be
// destroyed before them.
class WindowGui : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base set-up only returns from that call, so this one must
        // stop by itself before it dereferences the window and renderer.
        if (IsSkipped() || HasFatalFailure()) return;
        gui = std::make_unique<app::ImGuiGui>(*window, *renderer, renderer->fonts().mainFile(),
                                              renderer->fonts().mainFaceIndex(), engine.log());
    }
    void TearDown() override {
        // The GUI was built on the window and renderer, so it goes while both still exist.
        gui.reset();
        RenderFixture::TearDown();
    }
    // One frame: a clear, then the GUI pass; the picture after it.
    Image pass(const std::function<void(Gui&)>& draw) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->beginFrame(window->drawableSize());
        InputFrame input;
        input.screenSize = glm::vec2(window->drawableSize());
        gui->beginPass(input);
        draw(*gui);
        gui->endPass();
        return renderer->readPixels();
    }
    // Hands a hand-made event straight to the GUI, past SDL's queue. Any type but motion is filled
    // in as a left button event, so pass only motion, button down or button up.
    void send(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        gui->processEvent(&e);
    }
    // Counts the pixels in the rectangle whose red is above 128, which finds light text on the
    // black clear. The right and bottom edges are left out: {0, 100, 320, 140} reads rows 100 to
    // 239.
    static int lit(const Image& img, GuiRect r) {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) n += pixel(img, x, y).r > 128;
        return n;
    }

    std::unique_ptr<app::ImGuiGui> gui;
};

TEST_P(WindowGui, LabelsDrawTheirTextInsideTheirRectangleFromTheTopLeft) {
    const GuiRect where{20, 20, 200, 50};
    Image img;
    for (int i = 0; i < 2; ++i)  // the second frame has every glyph in the atlas
        img = pass([&](Gui& g) {
            g.skin().label.fontSize = 30;
            g.label(where, "Kills 12");
        });
    EXPECT_GT(lit(img, where), 150);
    EXPECT_EQ(lit(img, {0, 100, 320, 140}), 0) << "nothing below the label";
    EXPECT_GT(gui->stats().draws, 0u);
}

TEST_P(WindowGui, ChineseLabelsAreGlyphsEvenForCharactersFirstSeenLate) {
    const GuiRect where{10, 60, 300, 120};
    auto draw = [&](const char* text) {
        Image img;
        for (int i = 0; i < 2; ++i)
            img = pass([&](Gui& g) {
                g.skin().label.fontSize = 80;
                g.label(where, text);
            });
        return img;
    };
    const Image a = draw("钱"), b = draw("够");  // not in the GUI font's first atlas
    EXPECT_GT(lit(a, where), 300);
    EXPECT_GT(lit(b, where), 300);
    int differ = 0;
    // Steps four bytes at a time to compare the red of each pixel, counting those lit in one
    // picture only. Two identical missing-glyph boxes would give 0.
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        differ += (a.rgba[i] > 128) != (b.rgba[i] > 128);
    EXPECT_GT(differ, 200) << "two different glyphs, not two boxes";
}

TEST_P(WindowGui, AButtonIsClickedByAPressAndReleaseOverIt) {
    const GuiRect rect{100, 100, 150, 60};
    int clicks = 0;
    auto frame = [&] {
        pass([&](Gui& g) {
            if (g.button(rect, "Resume")) ++clicks;
        });
    };
    // ImGui finds what the pointer is over from windows it has already laid out, so the button is
    // drawn once before the pointer arrives.
    frame();
    send(SDL_MOUSEMOTION, 150, 120);
    frame();
    send(SDL_MOUSEBUTTONDOWN, 150, 120);
    frame();
    // A second frame with the button still down shows that holding it does not count either.
    frame();
    EXPECT_EQ(clicks, 0) << "not while held";
    send(SDL_MOUSEBUTTONUP, 150, 120);
    frame();
    EXPECT_EQ(clicks, 1) << "on the release";
    frame();
    EXPECT_EQ(clicks, 1) << "once";
    // A tap quicker than a frame still clicks.
    send(SDL_MOUSEBUTTONDOWN, 150, 120);
    send(SDL_MOUSEBUTTONUP, 150, 120);
    // Press and release are both waiting before this frame. Two frames follow, so the click still
    // counts if the GUI takes the two events one frame at a time.
    frame();
    frame();
    EXPECT_EQ(clicks, 2) << "a quick tap";
    // No motion event comes first, so the pointer was last over the button. The GUI has to use the
    // position in the press itself, or the count would rise to 3.
    send(SDL_MOUSEBUTTONDOWN, 10, 10);
    frame();
    send(SDL_MOUSEBUTTONUP, 10, 10);
    frame();
    EXPECT_EQ(clicks, 2) << "not away from it";
}

TEST_P(WindowGui, ATextureFillsItsRectangle) {
    Image red;
    red.width = red.height = 4;
    red.rgba.assign(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    renderer->textures().put("logo", red);
    // The rectangle covers columns 40 to 103 and rows 40 to 71, so (70, 55) is inside it and (70,
    // 80) is below.
    const Image img = pass([&](Gui& g) { g.texture({40, 40, 64, 32}, TextureRef{"logo"}); });
    EXPECT_EQ(pixel(img, 70, 55), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(img, 70, 80), glm::ivec4(0, 0, 0, 255));
}

// A picture a script makes while the scene runs shows through its material in a texture
// widget, and shows its new pixels in the frame after it changed.
TEST_P(WindowGui, ARuntimeTextureShowsThroughItsMaterialInATextureWidget) {
    auto solid = [](std::uint8_t r, std::uint8_t g) {
        Image img;
        img.width = 30;
        img.height = 25;
        img.rgba.assign(30 * 25 * 4, 255);
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = r;
            img.rgba[i + 1] = g;
            img.rgba[i + 2] = 0;
        }
        return img;
    };
    TextureWidget* widget = nullptr;
    Scene& s = scene([&](Scene& sc) {
        SceneObject& o = sc.createObject("banner");
        WidgetRect& r = o.add<WidgetRect>();
        r.anchor = "lowerRight";
        r.size = {0.5f, 0.25f};
        widget = &o.add<TextureWidget>();
        widget->material = MaterialRef{"m"};
    });
    auto& textures = s.system<RuntimeTextures>();
    const TextureRef t = textures.create("banner", solid(255, 0));
    // The widget names only the material; this call is what leads from the material to the
    // texture.
    textures.setMainTexture(widget->material, t);
    engine.setGui(gui.get());
    engine.inputTracker().setScreenSize(glm::vec2(window->drawableSize()));
    // Runs inside engine.runFrame. The GUI pass comes after the clear and the scene, so the
    // widgets end up on top.
    engine.setDrawPass([&](Scene& sc) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->beginFrame(window->drawableSize());
        renderer->drawScene(sc, {});
        engine.runGuiPass(sc);
    });
    auto frame = [&] {
        engine.runFrame(test::kFrame);
        return renderer->readPixels();
    };
    // 0.25 of 240 high: 60 x 50 at the lower right, 4.8 in from the edges.
    Image img = frame();
    ASSERT_TRUE(widget->shownAt());
    // The widget spans about 255 to 315 across and 185 to 235 down, so column 285 is inside it and
    // column 240 is to its left.
    EXPECT_EQ(pixel(img, 285, 210), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(img, 240, 210), glm::ivec4(0, 0, 0, 255)) << "left of it";
    // Replaces the pixels behind the same reference, so the material is not set again.
    textures.replace(t, solid(0, 255));
    img = frame();
    EXPECT_EQ(pixel(img, 285, 210), glm::ivec4(0, 255, 0, 255));
    // The draw pass captures this test's locals and the engine holds a plain pointer to the GUI,
    // so both are taken back before either goes away.
    engine.setDrawPass({});
    engine.setGui(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Apis, WindowGui, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return std::string(test::apiName(info.param)); });

}  // namespace
}  // namespace sw
