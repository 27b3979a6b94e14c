// The texture widget in a headless engine: it shows nothing until its material has a main
// texture, then draws that picture where its WidgetRect says, and a click on it (and only
// on it) reaches the OnClick operation of a script on the same object.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/gui/recording_gui.h"
#include "engine/visual/runtime_textures.h"
#include "engine/widgets/widgets.h"
#include "support/test_engine.h"

namespace sw {
namespace {

class ClickCounter : public Behaviour {
  public:
    int clicks = 0;
    void OnClick() { ++clicks; }
    static void describe(Fields<ClickCounter>& f) {
        f.operation("OnClick", &ClickCounter::OnClick);
    }
};

Image picture(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    return img;
}

TEST(TextureWidget, ShowsItsMaterialsTextureAndPassesClicksToItsObject) {
    registerWidgetComponents(ComponentRegistry::global());
    ComponentRegistry::global().add<ClickCounter>("ClickCounter");
    EngineConfig config;
    config.screenSize = {1280, 720};
    Engine engine(config);
    TextureWidget* widget = nullptr;
    ClickCounter* counter = nullptr;
    test::addScene(engine, "S", [&](Scene& s) {
        SceneObject& banner = s.createObject("banner");
        WidgetRect& r = banner.add<WidgetRect>();
        r.anchor = "lowerRight";
        r.inset = {0.02f, 0.02f};
        r.size = {0.5f, 0.3f};
        widget = &banner.add<TextureWidget>();
        widget->material = MaterialRef{"banner_material"};
        counter = &banner.add<ClickCounter>();
        s.createObject("bystander").add<ClickCounter>();
    });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    RecordingGui& gui = engine.recordingGui();

    test::runFrames(engine, 1);
    EXPECT_FALSE(widget->shownAt());
    EXPECT_TRUE(gui.lastPass().empty());

    auto& textures = engine.scene()->system<RuntimeTextures>();
    const TextureRef made = textures.create("banner", picture(300, 250));
    textures.setMainTexture(widget->material, made);
    test::runFrames(engine, 1);
    ASSERT_TRUE(widget->shownAt());
    const GuiRect at = *widget->shownAt();
    EXPECT_NEAR(at.x, 1006.4f, 0.01f);
    EXPECT_NEAR(at.height, 216.0f, 0.01f);
    ASSERT_EQ(gui.lastPass().size(), 2u);
    EXPECT_EQ(gui.lastPass()[0].control, GuiControl::Texture);
    EXPECT_EQ(gui.lastPass()[0].texture, made);
    EXPECT_EQ(gui.lastPass()[0].rect, at);

    gui.pressAt({100, 100});  // well away from it
    test::runFrames(engine, 1);
    EXPECT_EQ(counter->clicks, 0);
    gui.pressAt(at.centre());
    test::runFrames(engine, 1);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(engine.scene()->find("bystander")->get<ClickCounter>()->clicks, 0);
}

}  // namespace
}  // namespace sw
