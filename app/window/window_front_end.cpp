#include "app/window/window_front_end.h"

#include <SDL.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/startup.h"
#include "app/window/camera_views.h"
#include "app/window/frame_report.h"
#include "app/window/gl_window.h"
#include "app/window/imgui_gui.h"
#include "app/window/keyboard_play.h"
#include "app/window/mixer_output.h"
#include "app/window/sdl_input.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/audio_listener.h"
#include "engine/runtime/engine.h"
#include "engine/render/font_set.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace sw::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a drag of the window) is not a time jump
constexpr std::uint64_t kScreenshotFrames = 60;
constexpr int kDefaultCap = 60;

// The generated content beside the executable (an install or a build tree), else where
// this build wrote it.
std::filesystem::path generatedDir() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path beside = std::filesystem::path(base) / ".." / "content-generated";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal();
    }
    return STRIKEWING_GENERATED_DIR;
}

// The enabled listener on an active object; the camera switch keeps one such at a time.
const AudioListener* listenerOf(const Scene& scene) {
    const AudioListener* found = nullptr;
    scene.forEachObject([&](const SceneObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (const auto* l = o.get<AudioListener>(); l && l->enabled()) found = l;
    });
    return found;
}

bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
    return !k.repeat && (k.keysym.sym == SDLK_F11 ||
                         ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT)));
}

}  // namespace

int runWindow(const Options& options, const WindowOptions& wo, std::FILE* out, std::FILE* err) {
    const std::unique_ptr<GameContent> content = openGameContent(options, err);
    if (!content) return 2;

    const bool screenshot = !wo.screenshot.empty();
    WindowSettings ws;
    ws.width = wo.width;
    ws.height = wo.height;
    ws.fullscreen = wo.fullscreen;
    ws.gles = wo.gles;
    ws.vsync = wo.vsync && !screenshot;
    std::string error;
    bool noDisplay = false;
    std::unique_ptr<GlWindow> window = GlWindow::open(ws, error, noDisplay);
    if (!window) {
        if (noDisplay)
            fmt::print(err, "strikewing: {}; run it with --headless (no window, no sound)\n", error);
        else
            fmt::print(err, "strikewing: {}\n", error);
        return 2;
    }
    if (wo.fullscreen && !window->fullscreen()) fmt::print(err, "strikewing: fullscreen failed; playing in a window\n");

    EngineConfig config;
    config.screenSize = glm::vec2(window->drawableSize());
    config.keepLogLines = false;
    const std::unique_ptr<Engine> started = startEngine(options, *content, config, out, err);
    Engine& engine = *started;

    const std::filesystem::path generated = generatedDir();
    RendererConfig rc;
    rc.meshFolders = {generated / "meshes"};
    rc.textureFolders = {generated / "textures", std::filesystem::path(contentDir(options)) / "textures"};
    Renderer renderer(window->api(), rc, engine.log());
    if (!renderer.ok()) {
        fmt::print(err, "strikewing: the renderer could not start on {}\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return 2;
    }
    ImGuiGui gui(*window, renderer.textures(), renderer.fonts().mainFile(), renderer.fonts().mainFaceIndex(),
                 engine.log());
    gui.setTextureSizes([&renderer](const TextureRef& t) { return renderer.textures().size(t); });
    engine.setGui(&gui);

    // Screenshots are pictures: they need no sound device.
    std::optional<MixerSoundOutput> sound;
    if (!screenshot) sound.emplace(std::vector<std::filesystem::path>{generated / "sounds"}, engine.log());
    if (!loadFirstScene(engine, options, err)) return 2;

    SdlInput input(engine.log());
    KeyboardPlay keyboard;
    const KeyboardControls defaultControls(*engine.scene());
    std::vector<RenderView> views;
    FrameReport report;
    FrameStats frameStats;
    engine.setDrawPass([&](Scene& s) {
        renderer.beginFrame(window->drawableSize());
        cameraViews(s, window->drawableSize(), views);
        renderer.drawScene(s, views);
        engine.runGuiPass(s);
        frameStats = renderer.stats();
        frameStats += gui.stats();
    });

    const std::uint64_t frames = options.frames ? *options.frames : screenshot ? kScreenshotFrames : 0;
    const int cap = wo.fpsCap ? *wo.fpsCap : window->sync() == SwapSync::None && !screenshot ? kDefaultCap : 0;
    Clock::time_point last = Clock::now();
    double dt = kFixedFrame;
    bool quit = false;
    for (std::uint64_t frame = 0; !quit && !engine.quitRequested() && (frames == 0 || frame < frames); ++frame) {
        const Clock::time_point start = Clock::now();
        const glm::ivec2 drawable = window->drawableSize(), points = window->windowSize();
        InputTracker& tracker = engine.inputTracker();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            // The system may end a backgrounded game without warning: save first.
            if (e.type == SDL_APP_WILLENTERBACKGROUND ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                engine.flushPrefs();
            if (e.type == SDL_KEYDOWN && isFullscreenToggle(e.key)) {
                const bool want = !window->fullscreen();
                if (!window->setFullscreen(want) && want)
                    engine.log().write("Window: fullscreen failed; staying in a window");
                continue;
            }
            gui.processEvent(&e);
            input.handle(e, tracker, points, drawable);
        }
        tracker.setScreenSize(glm::vec2(drawable));
        Scene* scene = engine.scene();
        // Sounds a new scene started while it went live move over from its recorder here.
        if (scene && sound && sound->ok()) {
            scene->system<AudioSystem>().setOutput(&*sound);
            if (const AudioListener* ear = listenerOf(*scene))
                sound->setListener(ear->object().position(), ear->object().rotation());
        }
        const KeyboardControls* controls = scene ? scene->findSystem<KeyboardControls>() : nullptr;
        keyboard.update(input.held(), controls ? *controls : defaultControls, glm::vec2(drawable),
                        static_cast<float>(dt), tracker);
        input.sampleSensors(tracker);

        engine.runFrame(dt);

        if (screenshot && frame + 1 == frames) {
            std::string saveError;
            if (!savePng(wo.screenshot, renderer.readPixels(), saveError)) {
                fmt::print(err, "strikewing: screenshot: {}\n", saveError);
                return 2;
            }
        }
        window->swap();
        // The report counts the frame's work, not the wait of the cap.
        report.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), frameStats);
        if (cap > 0) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            std::this_thread::sleep_until(due);
        }
        const Clock::time_point now = Clock::now();
        dt = screenshot ? kFixedFrame : std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
    }
    engine.setGui(nullptr);
    engine.flushPrefs();
    if (wo.frameStats) fmt::print(out, "{}\n", report.summary());
    std::fflush(out);
    return 0;
}

}  // namespace sw::app
