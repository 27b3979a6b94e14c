#pragma once
// The engine: owns the run's services (log, clock, random generator, input, preference
// store, URL opener, host, HTTP client, settings, scene list) and the current scene, and
// runs the frame in one fixed order:
//
//   1. input      the frame's touches, pointer, keys and tilt (from SDL or a replay), then
//                 the messages the host sent since the last frame, then the URL handlers
//                 that have ended (a failed one's fallback link opens), then the HTTP
//                 answers that came in (the routines awaiting them resume in step 4)
//   2. start      start hooks of everything enabled since the last frame
//   3. physics    per fixed step of scaled time: physics hooks, then the collision world
//                 steps and first-contact hooks run
//   4. frame      per-frame hooks, then routines and timers due on game time
//   5. after      after-frame hooks, which see every per-frame write of the frame
//   6. draw       the render and GUI pass (headless: the GUI hooks against a recording GUI)
//   7. end        removals, the frame's preference batch (waited for when the game has
//                 just been paused), then a pending scene load (the fingers on the
//                 screen are dropped with the old scene: lifting them taps nothing)
//
// A load request never cuts short the handler that made it: it takes effect in step 7.
// A hook that throws (a failing host call) ends there; the scene logs it and the frame
// goes on.

#include <cstdint>
#include <functional>
#include <future>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_directory.h"
#include "engine/core/time.h"
#include "engine/host/host.h"
#include "engine/host/url_opener.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/platform.h"

namespace sw {

class Gui;
class RecordingGui;

struct EngineConfig {
    PrefStoreDef prefs;  // an empty path: an in-memory store
    std::uint64_t seed = 1;
    glm::vec2 screenSize{1280.0f, 720.0f};
    bool keepLogLines = true;
    // A background load takes effect at the end of the frame after the one that asked for
    // it (waiting for it there if need be), so a run repeats exactly whatever the machine's
    // speed (headless, tests). A window lets the frames go on while the scene is prepared,
    // and switches at the end of the first frame in which it is ready.
    bool backgroundLoadsWait = true;
    // Set before the preference store opens, so it sees every line, the store's too.
    Log::Sink logSink;
    HttpSettings http;
    // Texts the front end passes to the scripts by name (the ad server's host, given on
    // the command line or in the environment).
    std::map<std::string, std::string, std::less<>> settings;
};

// A scene being prepared off the main thread; it replaces the current scene at the end
// of the first frame in which it is ready.
class SceneLoad {
  public:
    bool done() const { return done_; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class Engine;
    std::string name_;
    int position_ = -1;
    std::uint64_t requestedFrame_ = 0;
    std::future<PreparedScene> future_;
    bool done_ = false;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    InputTracker& inputTracker() { return input_; }
    const InputFrame& input() const { return input_.frame(); }
    SceneDirectory& scenes() { return directory_; }
    // Opens links with the system's URL handler (STRIKEWING_URL_HANDLER, else xdg-open).
    UrlOpener& urlOpener() { return urlOpener_; }
    // The application around the game; a desktop host that logs each call until the front
    // end sets another. Its messages reach scene objects at the start of the next frame.
    Host& host() { return *host_; }
    void setHost(std::unique_ptr<Host> host);
    // HTTP off the main thread; its answers arrive in step 1 (engine/net).
    HttpClient& http() { return http_; }
    // A setting the front end passed (EngineConfig::settings); "" for one never set.
    std::string_view setting(std::string_view name) const;
    void setSetting(std::string name, std::string value) {
        settings_[std::move(name)] = std::move(value);
    }
    Scene* scene() { return scene_.get(); }
    glm::vec2 screenSize() const { return input_.frame().screenSize; }
    // Screen requests the front end applies where the device has them (a phone's sleep
    // time-out and orientation); a desktop window ignores them.
    void setKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }
    bool keepScreenAwake() const { return keepScreenAwake_; }
    void setScreenOrientation(ScreenOrientation o) { orientation_ = o; }
    ScreenOrientation screenOrientation() const { return orientation_; }

    // Scene loads take effect at the end of the frame; an unknown name or position is
    // logged and changes nothing. Loading while no frame runs (start-up) is immediate.
    void loadScene(std::string_view name);
    void loadScene(int position);
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
    // Loads a scene now, outside the frame (start-up, tests). False if it failed; the
    // log's last line then says why.
    bool loadSceneNow(std::string_view name);
    using SceneLoadedFn = std::function<void(const Scene&)>;
    void setSceneLoadedListener(SceneLoadedFn fn) { sceneLoaded_ = std::move(fn); }
    // Step 7, every frame, just after the frame's changed preferences went to the writer
    // as one batch (and were waited for, after a pause) and before a pending load: the
    // point where the frame order test sees the hand-over.
    using PrefsBatchFn = std::function<void()>;
    void setPrefsBatchListener(PrefsBatchFn fn) { prefsBatch_ = std::move(fn); }

    // Called in step 1 before the input is sampled (replays feed the tracker here), in
    // the order they were added: a replay's events and a built-in pilot's touches join.
    using InputFeed = std::function<void(std::uint64_t frame, InputTracker&)>;
    void addInputFeed(InputFeed feed) { inputFeeds_.push_back(std::move(feed)); }
    // Step 6 in window mode: the front end draws and runs the scene's GUI hooks itself.
    using DrawPass = std::function<void(Scene&)>;
    void setDrawPass(DrawPass pass) { drawPass_ = std::move(pass); }
    // The GUI the scripts' onGuiPass hooks draw with (engine/gui): the front end's, or the
    // recording GUI the engine keeps (headless, tests). setGui(nullptr) goes back to it.
    Gui& gui();
    RecordingGui& recordingGui() { return *recordingGui_; }
    void setGui(Gui* gui) { gui_ = gui; }
    // One GUI pass over the scene's onGuiPass hooks; a front end's draw pass calls it.
    void runGuiPass(Scene& scene);

    void runFrame(double unscaledSeconds);
    // Waits for the preference writer (pause, backgrounding, exit).
    void flushPrefs();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    struct PendingLoad {
        std::string name;
        int position = -1;
    };
    void finishFrame();
    bool backgroundLoadReady() const;
    void deliverHostMessages();
    bool switchTo(const std::string& name, int position, PreparedScene prepared);

    Log log_;
    GameClock clock_;
    Random random_;
    InputTracker input_;
    std::unique_ptr<PrefStore> prefs_;
    UrlOpener urlOpener_;  // before the host, which may open pages through it
    // The host may post from its own threads until it is gone, so it is torn down before
    // the queue it posts to.
    std::mutex hostMessagesLock_;
    std::vector<HostMessage> hostMessages_;
    std::unique_ptr<Host> host_;
    HttpClient http_;
    std::map<std::string, std::string, std::less<>> settings_;
    SceneDirectory directory_;
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pendingLoad_;
    std::shared_ptr<SceneLoad> backgroundLoad_;
    SceneLoadedFn sceneLoaded_;
    PrefsBatchFn prefsBatch_;
    std::vector<InputFeed> inputFeeds_;
    DrawPass drawPass_;
    std::unique_ptr<RecordingGui> recordingGui_;
    Gui* gui_ = nullptr;
    bool inFrame_ = false;
    bool wasPaused_ = false;
    bool quitRequested_ = false;
    bool backgroundLoadsWait_ = true;
    bool keepScreenAwake_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::Any;
};

}  // namespace sw
