// Frames at 1280x720 in one window: a bare clear and swap, the code-built showcase level,
// and the content's Level1 in flight (its briefing skipped). Each frame ends with glFinish, so the
// software rasteriser's work is inside the time. The level benchmarks report their cost as a ratio
// to the bare frame (`vs_clear`) with draws, vertices and layers per frame.
// Runs on Xvfb when DISPLAY is set, else on SDL's offscreen driver.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/content_setup.h"
#include "app/register_all.h"
#include "app/window/camera_views.h"
#include "app/window/gl_window.h"
#include "engine/core/registry.h"
#include "engine/interaction/screen_point.h"
#include "engine/render/renderer.h"
#include "engine/render/showcase_scene.h"
#include "support/test_engine.h"

namespace sw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

app::GlWindow* window() {
    static std::unique_ptr<app::GlWindow> w = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app::WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.vsync = false;
        std::string error;
        bool noDisplay = false;
        return app::GlWindow::open(s, error, noDisplay);
    }();
    return w.get();
}

void bareFrame(app::GlWindow& w) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    w.swap();
    glFinish();
}

// Seconds a bare frame takes, measured once.
double bareFrameSeconds() {
    static const double seconds = [] {
        app::GlWindow& w = *window();
        for (int i = 0; i < 10; ++i) bareFrame(w);
        constexpr int kFrames = 120;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) bareFrame(w);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               kFrames;
    }();
    return seconds;
}

void BM_ClearAndSwap(benchmark::State& state) {
    app::GlWindow* w = window();
    if (!w) return state.SkipWithError("no OpenGL window here");
    for (auto _ : state) bareFrame(*w);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times full engine frames of a loaded scene: simulation, render, swap.
void runLevel(benchmark::State& state, Engine& engine) {
    app::GlWindow& w = *window();
    RendererConfig rc;
    const std::string generated = std::string(STRIKEWING_BINARY_DIR) + "/content-generated";
    rc.meshFolders = {generated + "/meshes"};
    rc.textureFolders = {generated + "/textures"};
    Renderer renderer(w.api(), rc, engine.log());
    std::vector<RenderView> views;
    engine.setDrawPass([&](Scene& s) {
        renderer.beginFrame(w.drawableSize());
        app::cameraViews(s, w.drawableSize(), views);
        renderer.drawScene(s, views);
        engine.runGuiPass(s);
    });
    for (int i = 0; i < 30; ++i) engine.runFrame(test::kFrame);  // warm caches and uploads
    FrameStats total;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.runFrame(test::kFrame);
        total += renderer.stats();
        w.swap();
        glFinish();
    }
    const double frames = static_cast<double>(state.iterations());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["draws"] = static_cast<double>(total.draws) / frames;
    state.counters["vertices"] = static_cast<double>(total.vertices) / frames;
    state.counters["layers"] = static_cast<double>(total.layers) / frames;
    state.counters["vs_clear"] = seconds / frames / bareFrameSeconds();
}

void BM_ShowcaseFrame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    bareFrameSeconds();
    Engine engine;
    test::addScene(engine, "Showcase", test::buildShowcase);
    engine.loadSceneNow("Showcase");
    runLevel(state, engine);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Level1Frame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    bareFrameSeconds();
    static const bool registered = [] {
        app::registerAllComponents(ComponentRegistry::global());
        return true;
    }();
    (void)registered;
    app::Options options;
    options.contentDir = STRIKEWING_CONTENT_DIR;
    std::string error;
    const std::unique_ptr<app::GameContent> content = app::openContent(options, error);
    if (!content) return state.SkipWithError(error.c_str());
    Engine engine;
    addContentScenes(engine.scenes(), content->list, content->folder, content->templates);
    if (!engine.scenes().position("Level1"))
        return state.SkipWithError("the content has no scene Level1 yet");
    if (!engine.loadSceneNow("Level1")) return state.SkipWithError("Level1 did not load");
    // Skip the briefing, as a player would, and time the flight view with its HUD.
    for (int i = 0; i < 5; ++i) engine.runFrame(test::kFrame);
    const std::optional<glm::vec2> skip = screenPointOfObject(*engine.scene(), "skip-01", error);
    if (!skip) return state.SkipWithError(("no skip button to tap: " + error).c_str());
    engine.inputTracker().fingerDown(0, *skip);
    engine.runFrame(test::kFrame);
    engine.inputTracker().fingerUp(0);
    for (int i = 0; i < 120; ++i) engine.runFrame(test::kFrame);
    runLevel(state, engine);
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sw
