// Frames at 1280x720 in one window: a bare clear and swap, the code-built showcase level,
// the content's Level1 in flight (its briefing skipped), the first level grid (a menu of
// sprites), and Level1 flown by the built-in pilot along the same path every run (a fixed
// frame time and seed), timed frame by frame for the median, 95th and 99th percentile. Each
// frame ends with glFinish, so the software rasteriser's work is inside the time. The level
// benchmarks time blocks of bare frames between theirs and report the ratio of the two
// medians (`vs_clear`; the bare frame's median is `bare_ms`) with draws,
// vertices and layers per frame, at full render scale and with the window's automatic
// scale (its governor fed each frame's time; the mean scale is `render_scale`).
// Each level benchmark also counts the heap allocations a frame makes (`allocs_draw` in
// the draw pass, `allocs_engine` in the rest of the frame).
// Runs on Xvfb when DISPLAY is set, else on SDL's offscreen driver; for the figures in the
// README pin it to two cores with two rasteriser threads:
//   LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run -a -s "-screen 0 1280x720x24"
//   bench/render/bench_render

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "app/content_setup.h"
#include "app/level_pilot.h"
#include "app/register_all.h"
#include "app/window/camera_views.h"
#include "app/window/gl_window.h"
#include "app/window/render_scale.h"
#include "engine/core/registry.h"
#include "engine/interaction/screen_point.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/showcase_scene.h"
#include "support/test_engine.h"

// Every heap allocation of the process, counted: a steady frame should make none.
std::atomic<std::uint64_t> allocations{0};

void* countedAllocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);

    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

// Clears what the game's frame clears: the window's depth buffer holds stencil too, and
// clearing its depth alone makes the rasteriser keep each texel's stencil bits, a read and
// a write where a full clear only writes (the bare frame took 1.7 times as long that way).
void bareFrame(app::GlWindow& w) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    w.swap();
    glFinish();
}

void BM_ClearAndSwap(benchmark::State& state) {
    app::GlWindow* w = window();
    if (!w) return state.SkipWithError("no OpenGL window here");
    for (auto _ : state) bareFrame(*w);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of the whole process, the rasteriser's threads included: on a busy machine it
// drifts less than the wall clock.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double percentileOf(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size()));
    return v[std::min(rank, v.size() - 1)];
}

// A level's frames and blocks of bare frames turn about: the load of a shared machine then
// weighs on both alike (one block timed once caught one moment of it, which moved the ratio
// by up to twice between runs). A bare frame right after a level's runs slow for some ten
// frames (by 0.3 ms at first), so each block lets those go before it counts.
class TurnAbout {
  public:
    explicit TurnAbout(int levelFramesPerBlock) : every_(levelFramesPerBlock) { bareBlock(); }
    // Times one frame of the level (and a bare block after every so many); returns the level
    // frame's seconds.
    template <typename LevelFrame>
    double frame(LevelFrame&& levelFrame) {
        const auto start = std::chrono::steady_clock::now();
        levelFrame();
        level_.push_back(millisSince(start));
        if (level_.size() % every_ == 0) bareBlock();
        return level_.back() / 1000.0;
    }
    double levelPercentile(double p) const { return percentileOf(level_, p); }
    // Seconds of CPU the bare frames took, to take out of the level's.
    double bareCpuSeconds() const { return bareCpu_; }
    void report(benchmark::State& state) const {
        const double bare = percentileOf(bare_, 50);
        state.counters["bare_ms"] = bare;
        state.counters["vs_clear"] = levelPercentile(50) / bare;
    }

  private:
    void bareBlock() {
        constexpr int kSettle = 10, kCounted = 30;
        const double cpuBefore = processCpuSeconds();
        for (int i = 0; i < kSettle + kCounted; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bareFrame(*window());
            if (i >= kSettle) bare_.push_back(millisSince(start));
        }
        bareCpu_ += processCpuSeconds() - cpuBefore;
    }
    std::size_t every_;
    std::vector<double> level_, bare_;
    double bareCpu_ = 0.0;
};

// The window's draw pass for an engine: the renderer on the benchmark's window.
class DrawPass {
  public:
    // `automatic`: the window's render-scale governor sets the scale from each frame's time.
    DrawPass(Engine& engine, bool automatic) : window_(*window()), automatic_(automatic) {
        RendererConfig rc;
        const std::string generated = std::string(STRIKEWING_BINARY_DIR) + "/content-generated";
        rc.meshFolders = {generated + "/meshes"};
        rc.textureFolders = {generated + "/textures"};
        renderer_.emplace(window_.api(), rc, engine.log());
        engine.setDrawPass([this, &engine](Scene& s) {
            const std::uint64_t before = allocations.load(std::memory_order_relaxed);
            renderer_->beginFrame(window_.drawableSize());
            app::cameraViews(s, window_.drawableSize(), views_);
            renderer_->drawScene(s, views_);
            engine.runGuiPass(s);
            drawAllocations_ += allocations.load(std::memory_order_relaxed) - before;
        });
    }
    // One whole frame: simulation, render, swap, and the rasteriser done.
    void frame(Engine& engine) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        engine.runFrame(test::kFrame);
        frameAllocations_ += allocations.load(std::memory_order_relaxed) - before;
        total_ += renderer_->stats();
        window_.swap();
        glFinish();
        if (automatic_)
            renderer_->setRenderScale(governor_.frameTook(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count()));
        scaleSum_ += renderer_->renderScale();
    }
    void report(benchmark::State& state) const {
        const double frames = static_cast<double>(state.iterations());
        state.counters["draws"] = static_cast<double>(total_.draws) / frames;
        state.counters["vertices"] = static_cast<double>(total_.vertices) / frames;
        state.counters["layers"] = static_cast<double>(total_.layers) / frames;
        state.counters["render_scale"] = scaleSum_ / frames;
        // Heap allocations a frame: the draw pass's (renderer and GUI), and the rest.
        state.counters["allocs_draw"] = static_cast<double>(drawAllocations_) / frames;
        state.counters["allocs_engine"] =
            static_cast<double>(frameAllocations_ - drawAllocations_) / frames;
    }
    void resetTotals() {
        total_ = {};
        scaleSum_ = 0.0;
        frameAllocations_ = drawAllocations_ = 0;
        cpuStart_ = processCpuSeconds();
    }
    // Milliseconds of CPU a frame took since resetTotals, over every thread, but for the
    // bare frames' share.
    double cpuMillisPerFrame(double frames, const TurnAbout& turns) const {
        return (processCpuSeconds() - cpuStart_ - turns.bareCpuSeconds()) * 1000.0 / frames;
    }

  private:
    app::GlWindow& window_;
    bool automatic_;
    app::RenderScaleGovernor governor_;
    double scaleSum_ = 0.0;
    std::uint64_t frameAllocations_ = 0, drawAllocations_ = 0;
    std::optional<Renderer> renderer_;
    std::vector<RenderView> views_;
    FrameStats total_;
    double cpuStart_ = 0.0;
};

// Times full engine frames of a loaded scene: simulation, render, swap; blocks of bare
// frames go between them (the benchmark's time is the level's frames only).
void runLevel(benchmark::State& state, Engine& engine, bool automatic) {
    DrawPass pass(engine, automatic);
    // Warm caches and uploads (and let the governor settle).
    for (int i = 0; i < (automatic ? 300 : 30); ++i) pass.frame(engine);
    pass.resetTotals();
    TurnAbout turns(20);
    for (auto _ : state) state.SetIterationTime(turns.frame([&] { pass.frame(engine); }));
    pass.report(state);
    state.counters["cpu_ms"] =
        pass.cpuMillisPerFrame(static_cast<double>(state.iterations()), turns);
    turns.report(state);
}

// The engine as the window runs it: the log is not kept (a test's engine keeps it to read).
EngineConfig gameConfig() {
    EngineConfig config;
    config.keepLogLines = false;
    return config;
}

// The content's scenes in an engine, with the game's components registered.
bool openContentScenes(benchmark::State& state, Engine& engine,
                       std::unique_ptr<app::GameContent>& content) {
    static const bool registered = [] {
        app::registerAllComponents(ComponentRegistry::global());
        return true;
    }();
    (void)registered;
    // The terrain's collider reads its height map, as the game's start sets up.
    HeightFieldCollider::setHeightMapFolders(
        {std::string(STRIKEWING_BINARY_DIR) + "/content-generated/meshes"});
    app::Options options;
    options.contentDir = STRIKEWING_CONTENT_DIR;
    std::string error;
    content = app::openContent(options, error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return false;
    }
    addContentScenes(engine.scenes(), content->list, content->folder, content->templates);
    if (!engine.scenes().position("Level1")) {
        state.SkipWithError("the content has no scene Level1 yet");
        return false;
    }
    return true;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    Engine engine;
    test::addScene(engine, "Showcase", test::buildShowcase);
    engine.loadSceneNow("Showcase");
    runLevel(state, engine, false);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Level1Frame(benchmark::State& state, bool automatic) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    Engine engine(gameConfig());
    std::unique_ptr<app::GameContent> content;
    if (!openContentScenes(state, engine, content)) return;
    if (!engine.loadSceneNow("Level1")) return state.SkipWithError("Level1 did not load");
    // Skip the briefing, as a player would, and time the flight view with its HUD.
    for (int i = 0; i < 5; ++i) engine.runFrame(test::kFrame);
    std::string error;
    const std::optional<glm::vec2> skip = screenPointOfObject(*engine.scene(), "skip-01", error);
    if (!skip) return state.SkipWithError(("no skip button to tap: " + error).c_str());
    engine.inputTracker().fingerDown(0, *skip);
    engine.runFrame(test::kFrame);
    engine.inputTracker().fingerUp(0);
    for (int i = 0; i < 120; ++i) engine.runFrame(test::kFrame);
    runLevel(state, engine, automatic);
}
BENCHMARK_CAPTURE(BM_Level1Frame, full_scale, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Level1Frame, auto_scale, true)->Unit(benchmark::kMillisecond)->UseManualTime();

// A menu screen drawn all in sprites: the first level grid, its sky, panel, tiles and
// buttons, where most of the pixels are the textures' opaque cores.
void BM_LevelGridFrame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    Engine engine(gameConfig());
    std::unique_ptr<app::GameContent> content;
    if (!openContentScenes(state, engine, content)) return;
    if (!engine.loadSceneNow("Level Selection 1"))
        return state.SkipWithError("Level Selection 1 did not load");
    for (int i = 0; i < 60; ++i) engine.runFrame(test::kFrame);  // its tweens settle
    runLevel(state, engine, false);
}
BENCHMARK(BM_LevelGridFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// The pilot's flight from the briefing's skip: the roll, the climb, the first turns and
// dives, the same frames every run (kFlightFrames, one benchmark iteration each).
constexpr int kFlightFrames = 1200;

void BM_Level1FlightPath(benchmark::State& state, bool automatic) {
    if (!window()) return state.SkipWithError("no OpenGL window here");
    Engine engine(gameConfig());
    std::unique_ptr<app::GameContent> content;
    if (!openContentScenes(state, engine, content)) return;
    app::LevelPilot pilot;
    pilot.attach(engine);
    if (!engine.loadSceneNow("Level1")) return state.SkipWithError("Level1 did not load");
    DrawPass pass(engine, automatic);
    for (int i = 0; i < 60; ++i) pass.frame(engine);  // the briefing, skipped; warm uploads
    pass.resetTotals();
    TurnAbout turns(200);
    for (auto _ : state) state.SetIterationTime(turns.frame([&] { pass.frame(engine); }));
    pass.report(state);
    state.counters["cpu_ms"] = pass.cpuMillisPerFrame(kFlightFrames, turns);
    const double p50 = turns.levelPercentile(50);
    // The fastest tenth drifts least when other work shares the machine: for comparing builds.
    state.counters["p10_ms"] = turns.levelPercentile(10);
    state.counters["median_ms"] = p50;
    state.counters["p95_ms"] = turns.levelPercentile(95);
    state.counters["p99_ms"] = turns.levelPercentile(99);
    state.counters["p95_vs_p50"] = turns.levelPercentile(95) / p50;
    turns.report(state);
}
BENCHMARK_CAPTURE(BM_Level1FlightPath, full_scale, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFlightFrames);
BENCHMARK_CAPTURE(BM_Level1FlightPath, auto_scale, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFlightFrames);

}  // namespace
}  // namespace sw
