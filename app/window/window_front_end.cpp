#include "app/window/window_front_end.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "app/demo_pilot.h"
#include "app/exit_dumps.h"
#include "app/level_pilot.h"
#include "app/prefs_log.h"
#include "app/replay_feed.h"
#include "app/startup.h"
#include "app/window/camera_views.h"
#include "app/window/engine_plugs.h"
#include "app/window/frame_report.h"
#include "app/window/gl_window.h"
#include "app/window/imgui_gui.h"
#include "app/window/keyboard_play.h"
#include "app/window/mixer_output.h"
#include "app/window/render_scale.h"
#include "app/window/scene_textures.h"
#include "app/window/sdl_input.h"
#include "engine/image/image.h"
#include "engine/render/asset_preload.h"
#include "engine/render/font_set.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"

namespace sw::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not a time jump
constexpr std::uint64_t kScreenshotFrames = 60;
constexpr int kDefaultCap = 60;

bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
    return !k.repeat && (k.keysym.sym == SDLK_F11 ||
                         ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) &&
                          (k.keysym.mod & KMOD_ALT)));
}

// The front end's parts, declared in the order start() makes them so that they go in
// reverse: the engine outlives the renderer, GUI, sound and input that log to it, and the
// plugs, made after the GUI and the sound output, take both out of the engine and its
// scene before either goes. The window and its GL context go last.
class WindowFrontEnd {
  public:
    WindowFrontEnd(const Options& options, const WindowOptions& wo, std::FILE* out, std::FILE* err)
        : options_(options), wo_(wo), out_(out), err_(err) {}

    // Every part, then the first scene; false after one line on `err`.
    bool start();
    // The frames, until --frames, a quit or the window's close; the exit status.
    int run();

  private:
    bool screenshot() const { return !wo_.screenshot.empty(); }
    bool openWindow(const std::function<void()>& displayOpen);
    // --replay or --demo in a window: their events join the player's own, so a screenshot
    // can show a state that takes input to reach (the pause dialog, a weapon fired).
    bool startDriver();
    bool driverStopped() const {
        return (replay_ && replay_->failed()) || (options_.demo && pilot_.done());
    }
    // Window keys and close, then keyboard play and the sensors into the engine's input.
    void takeInput(double dt, bool& quit);
    // The sound output, once its thread has opened the audio device: the first frames do
    // not wait for it, and the sounds they started move over from the scene's recorder.
    void adoptSound();
    void draw(Scene& scene);
    // Shows the window with the frame just drawn in its back buffer; false when showing it
    // changed its size, so that frame is not presented and the next one is drawn at the
    // shown size.
    bool showWithFirstFrame();

    const Options& options_;
    const WindowOptions& wo_;
    std::FILE* out_;
    std::FILE* err_;

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Engine> engine_;
    std::optional<Renderer> renderer_;
    std::optional<ImGuiGui> gui_;
    std::optional<AudioDeviceOpening> audioOpening_;  // from the first frame shown
    std::optional<MixerSoundOutput> sound_;  // none for screenshots: pictures need no sound
    std::optional<EnginePlugs> plugs_;
    std::optional<SdlInput> input_;
    std::unique_ptr<ReplayFeed> replay_;
    SceneTextures sceneTextures_;
    DemoPilot pilot_{out_};
    LevelPilot levelPilot_;
    PrefsLog prefsLog_{out_};
    KeyboardPlay keyboard_;
    std::optional<KeyboardControls> defaultControls_;  // for scenes that set none
    std::vector<RenderView> views_;
    glm::ivec2 drawnSize_{0};
    bool drawnHidden_ = false;  // the frame in the back buffer was drawn off the screen
    FrameStats frameStats_;
    // Screenshots are at full scale unless asked otherwise, so they repeat exactly.
    RenderScaleSetting renderScale_ =
        wo_.renderScale.value_or(RenderScaleSetting{wo_.screenshot.empty(), 1.0f});
    RenderScaleGovernor governor_;
};

bool WindowFrontEnd::openWindow(const std::function<void()>& displayOpen) {
    WindowSettings ws;
    ws.width = wo_.width;
    ws.height = wo_.height;
    ws.fullscreen = wo_.fullscreen;
    ws.gles = wo_.gles;
    ws.vsync = wo_.vsync && !screenshot();
    ws.hidden = true;  // until the first frame is drawn (showWithFirstFrame)
    std::string error;
    bool noDisplay = false;
    window_ = GlWindow::open(ws, error, noDisplay, displayOpen);
    if (!window_) {
        if (noDisplay)
            fmt::print(err_,
                       "strikewing: {}; run it with --headless --demo to watch the built-in pilot "
                       "play, or --headless for your own replay (no window, no sound)\n",
                       error);
        else
            fmt::print(err_, "strikewing: {}\n", error);
        return false;
    }
    if (wo_.fullscreen && !window_->fullscreen())
        fmt::print(err_, "strikewing: fullscreen failed; playing in a window\n");
    return true;
}

bool WindowFrontEnd::start() {
    const std::unique_ptr<GameContent> content = openGameContent(options_, err_);
    if (!content) return false;
    // The typeface is found and opened while the window and its context open, which keeps
    // this thread busy for longer; what it logs meanwhile goes to the engine's log after. Its
    // thread starts once the display is open: the display's start changes the environment.
    Log fontLog;
    std::shared_ptr<FontSet> fonts;
    std::jthread fontSetup;
    const auto findTypeface = [&] {
        fontSetup = std::jthread(
            [&] { fonts = std::make_shared<FontSet>(fontLog, RendererConfig().fontFamily); });
    };
    if (!openWindow(findTypeface)) return false;

    EngineConfig config;
    config.screenSize = glm::vec2(window_->drawableSize());
    config.keepLogLines = false;
    config.backgroundLoadsWait = false;
    const std::filesystem::path& generated = dataDirs().generated;
    engine_ = startEngine(options_, *content, config, out_, err_, generated);
    if (!engine_) return false;
    Log& log = engine_->log();
    if (!loadFirstScene(*engine_, options_, err_)) return false;

    RendererConfig rc;
    rc.meshFolders = {generated / "meshes"};
    rc.textureFolders = {generated / "textures",
                         std::filesystem::path(contentDir(options_)) / "textures"};
    rc.programCache = programCacheFolder();
    // The scene's files are read on a thread of their own while the renderer and the GUI
    // set up on this one.
    AssetPreload preload(*engine_->scene(), rc.meshFolders, rc.textureFolders);
    fontSetup.join();
    for (const LogLine& line : fontLog.lines()) log.write(line.text);
    rc.fonts = fonts;
    renderer_.emplace(window_->api(), rc, log);
    if (!renderer_->ok()) {
        fmt::print(err_, "strikewing: the renderer could not start on {}\n",
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return false;
    }
    renderer_->setRenderScale(renderScale_.automatic ? governor_.scale() : renderScale_.fixed);
    TextureCache& textures = renderer_->textures();
    gui_.emplace(*window_, *renderer_, renderer_->fonts().mainFile(),
                 renderer_->fonts().mainFaceIndex(), log);
    gui_->setTextureSizes([&textures](const TextureRef& t) { return textures.size(t); });
    plugs_.emplace(*engine_, *gui_, nullptr);
    preload.handTo(renderer_->meshes(), textures);

    input_.emplace(log);
    defaultControls_.emplace(*engine_->scene());
    engine_->setDrawPass([this](Scene& s) { draw(s); });
    return startDriver();
}

bool WindowFrontEnd::startDriver() {
    if (options_.demo) pilot_.attach(*engine_);
    if (options_.pilot) levelPilot_.attach(*engine_);
    if (options_.logPrefs) prefsLog_.attach(*engine_);
    if (options_.replayPath.empty()) return true;
    if (!(replay_ = ReplayFeed::open(options_.replayPath, err_))) return false;
    replay_->attach(*engine_);
    return true;
}

void WindowFrontEnd::draw(Scene& scene) {
    sceneTextures_.beforeDraw(scene, renderer_->textures());
    const glm::ivec2 drawable = window_->drawableSize();
    drawnSize_ = drawable;
    drawnHidden_ = !window_->shown();
    renderer_->beginFrame(drawable);
    cameraViews(scene, drawable, views_);
    renderer_->drawScene(scene, views_);
    // The first GUI pass makes the GUI's shaders and bakes its atlas on this thread: handed
    // over now, the scene is shaded by the rasteriser's threads meanwhile, not after it.
    if (drawnHidden_) glFlush();
    engine_->runGuiPass(scene);
    frameStats_ = renderer_->stats();
    frameStats_ += gui_->stats();
}

bool WindowFrontEnd::showWithFirstFrame() {
    window_->show();
    const glm::ivec2 shownSize = window_->drawableSize();
    engine_->log().write(fmt::format("Window: first frame drawn {} at {}x{}, shown at {}x{}",
                                     drawnHidden_ ? "hidden" : "on the screen", drawnSize_.x,
                                     drawnSize_.y, shownSize.x, shownSize.y));
    return shownSize == drawnSize_;
}

void WindowFrontEnd::adoptSound() {
    if (!audioOpening_ || sound_ || !audioOpening_->ready()) return;
    sound_.emplace(std::vector<std::filesystem::path>{dataDirs().generated / "sounds"},
                   engine_->log(), *audioOpening_);
    plugs_.emplace(*engine_, *gui_, sound_->ok() ? &*sound_ : nullptr);
}

void WindowFrontEnd::takeInput(double dt, bool& quit) {
    const glm::ivec2 drawable = window_->drawableSize(), points = window_->windowSize();
    InputTracker& tracker = engine_->inputTracker();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        // The system may end a backgrounded game without warning: save first.
        if (e.type == SDL_APP_WILLENTERBACKGROUND ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED))
            engine_->flushPrefs();
        if (e.type == SDL_KEYDOWN && isFullscreenToggle(e.key)) {
            const bool want = !window_->fullscreen();
            if (!window_->setFullscreen(want) && want)
                engine_->log().write("Window: fullscreen failed; staying in a window");
            continue;
        }
        gui_->processEvent(&e);
        input_->handle(e, tracker, points, drawable);
    }
    tracker.setScreenSize(glm::vec2(drawable));
    adoptSound();
    plugs_->plugScene();
    const Scene* scene = engine_->scene();
    const KeyboardControls* controls = scene ? scene->findSystem<KeyboardControls>() : nullptr;
    keyboard_.update(input_->held(), controls ? *controls : *defaultControls_, glm::vec2(drawable),
                     static_cast<float>(dt), tracker);
    input_->sampleSensors(tracker);
}

int WindowFrontEnd::run() {
    const std::uint64_t frames = options_.frames ? *options_.frames
                                 : screenshot()  ? kScreenshotFrames
                                                 : 0;
    const int cap = wo_.fpsCap                                           ? *wo_.fpsCap
                    : window_->sync() == SwapSync::None && !screenshot() ? kDefaultCap
                                                                         : 0;
    FrameReport report;
    Clock::time_point last = Clock::now();
    double dt = kFixedFrame;
    bool quit = false;
    // `frame` counts the frames presented.
    for (std::uint64_t frame = 0;
         !quit && !engine_->quitRequested() && (frames == 0 || frame < frames);) {
        const Clock::time_point start = Clock::now();
        takeInput(dt, quit);
        engine_->runFrame(dt);
        if (driverStopped()) break;
        // No frame on the screen shows a blank window or a half-drawn scene: the window is
        // hidden until its first frame is drawn, and shows with it.
        if (!window_->shown() && !showWithFirstFrame()) continue;

        if (screenshot() && frame + 1 == frames) {
            std::string saveError;
            if (!savePng(wo_.screenshot, renderer_->readPixels(), saveError)) {
                fmt::print(err_, "strikewing: screenshot: {}\n", saveError);
                return 2;
            }
        }
        // With vsync the swap waits for the display: the governor times the frame's own
        // work, the rasteriser's included, before it.
        const bool waitsForDisplay = window_->sync() != SwapSync::None;
        if (renderScale_.automatic && waitsForDisplay) glFinish();
        const double drawMillis =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        window_->swap();
        // Sound starts once the first frame is on the screen: the mixer's libraries, loaded
        // on the opening's thread while the renderer and the first scene started, held the
        // main thread up behind the loader's lock.
        if (frame == 0 && !screenshot()) audioOpening_.emplace();
        // The start-up benchmark times the game's start to this line.
        if (wo_.frameStats && frame == 0) {
            fmt::print(out_, "first frame shown\n");
            std::fflush(out_);
        }
        // The report counts the frame's work, not the wait of the cap.
        const double workMillis =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Kept only when asked for: the report holds every frame's time until the end.
        if (wo_.frameStats) report.add(workMillis, frameStats_);
        if (renderScale_.automatic)
            renderer_->setRenderScale(
                governor_.frameTook(waitsForDisplay ? drawMillis : workMillis));
        if (cap > 0) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / cap));
            std::this_thread::sleep_until(due);
        }
        const Clock::time_point now = Clock::now();
        dt = screenshot()
                 ? kFixedFrame
                 : std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        ++frame;
    }
    // A run that ends before the device is open still says whether it had sound.
    if (audioOpening_) {
        audioOpening_->wait();
        adoptSound();
    }
    engine_->flushPrefs();
    if (replay_ && replay_->failed()) {
        fmt::print(err_, "strikewing: {}\n", replay_->error());
        return 2;
    }
    if (wo_.frameStats) fmt::print(out_, "{}\n", report.summary());
    printExitDumps(*engine_, options_, out_);
    std::fflush(out_);
    return options_.demo ? demoStatus(pilot_, err_) : 0;
}

}  // namespace

int runWindow(const Options& options, const WindowOptions& wo, std::FILE* out, std::FILE* err) {
    WindowFrontEnd frontEnd(options, wo, out, err);
    return frontEnd.start() ? frontEnd.run() : 2;
}

}  // namespace sw::app
