/*
 * Builds the run's services, runs the frame and swaps scenes. runFrame() gathers input, host
 * messages and HTTP answers, takes the current scene through its hooks and ends in finishFrame(),
 * the place where scenes change during a frame. Loads asked for inside a frame wait there in
 * pendingLoad_ or backgroundLoad_; outside a frame loadScene() switches at once. Both ways go
 * through switchTo(), which takes down the old scene only after the new one was prepared without
 * error. Host messages may come from other threads and cross over in a locked queue.
 */
#include "engine/runtime/engine.h"

#include <fmt/format.h>

#include "engine/gui/recording_gui.h"
#include "engine/host/desktop_host.h"

namespace sw {

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      urlOpener_(UrlOpener::fromEnvironment(log_)),
      http_(log_, config.http),
      settings_(std::move(config.settings)),
      recordingGui_(std::make_unique<RecordingGui>()) {
    log_.setKeepLines(config.keepLogLines);
    backgroundLoadsWait_ = config.backgroundLoadsWait;
    log_.setSink(std::move(config.logSink));
    input_.setScreenSize(config.screenSize);
    prefs_ = PrefStore::open(std::move(config.prefs), log_);
    setHost(std::make_unique<DesktopHost>(log_, urlOpener_));
}

Engine::~Engine() {
    // The scene goes first, while the services it uses still exist. The wait matters because a
    // caller may share the SceneLoad: then the future outlives the engine and would not hold it
    // back until the preparer has ended.
    scene_.reset();
    if (backgroundLoad_ && backgroundLoad_->future_.valid()) backgroundLoad_->future_.wait();
    prefs_->drain();
}

void Engine::loadScene(std::string_view name) {
    const auto position = directory_.position(name);
    if (!position) {
        log_.write(fmt::format("Scene '{}' couldn't be loaded: it is not in the scene list", name));
        return;
    }
    if (!inFrame_) {
        loadSceneNow(name);
        return;
    }
    // One slot: a later request in the same frame replaces this one.
    pendingLoad_ = PendingLoad{std::string(name), *position};
}

void Engine::loadScene(int position) {
    const std::string* name = directory_.nameAt(position);
    if (!name) {
        log_.write(
            fmt::format("Scene at position {} couldn't be loaded: the scene list has {} scenes",
                        position, directory_.size()));
        return;
    }
    loadScene(std::string_view(*name));
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    const ScenePreparer* preparer = directory_.preparer(name);
    if (!preparer) {
        log_.write(fmt::format("Scene '{}' couldn't be loaded: it is not in the scene list", name));
        // done() tells that the load is over, not that it worked; the log has the reason.
        load->done_ = true;
        return load;
    }
    load->position_ = *directory_.position(name);
    load->requestedFrame_ = clock_.frame();
    load->future_ = std::async(std::launch::async, *preparer);
    backgroundLoad_ = load;
    return load;
}

bool Engine::loadSceneNow(std::string_view name) {
    const ScenePreparer* preparer = directory_.preparer(name);
    if (!preparer) {
        log_.write(fmt::format("Scene '{}' couldn't be loaded: it is not in the scene list", name));
        return false;
    }
    return switchTo(std::string(name), *directory_.position(name), (*preparer)());
}

bool Engine::switchTo(const std::string& name, int position, PreparedScene prepared) {
    // Checked before anything is torn down, so a scene that fails to prepare leaves the current
    // one running.
    if (!prepared.error.empty() || !prepared.build) {
        log_.write(fmt::format("Scene '{}' couldn't be loaded: {}", name,
                               prepared.error.empty() ? "nothing to build" : prepared.error));
        return false;
    }
    // Whatever the old scene wrote is on disk before it goes.
    prefs_->endFrame();
    prefs_->drain();
    // Reset first, so the old scene is destroyed before the new one is constructed; assignment
    // alone would let both exist for a moment.
    scene_.reset();
    scene_ = std::make_unique<Scene>(this, name, position);
    scene_->setLog(&log_);
    prepared.build(*scene_);
    input_.cancelTouches();  // a finger held through the load does not tap the new screen
    clock_.markSceneLoaded();
    scene_->scheduler().setClock(clock_.gameTime(), clock_.frame());
    scene_->goLive();
    if (sceneLoaded_) sceneLoaded_(*scene_);
    return true;
}

void Engine::runFrame(double unscaledSeconds) {
    inFrame_ = true;
    log_.setFrame(clock_.frame());
    clock_.beginFrame(unscaledSeconds);

    for (const InputFeed& feed : inputFeeds_) feed(clock_.frame(), input_);
    input_.beginFrame();
    deliverHostMessages();
    urlOpener_.collectHandlers();
    http_.deliver();

    // Without a scene the hooks are skipped, but finishFrame() still runs and can bring in a
    // waiting one.
    if (Scene* s = scene_.get()) {
        s->scheduler().setClock(clock_.gameTime(), clock_.frame());
        s->runStarts();
        const int steps = clock_.takePhysicsSteps();
        for (int i = 0; i < steps; ++i) {
            clock_.setInPhysicsStep(true);
            s->runPhysicsStep(GameClock::kPhysicsStep);
            clock_.setInPhysicsStep(false);
        }
        s->runFrameHooks();
        s->runRoutines();
        s->runAfterFrameHooks();
        for (const FramePass& pass : framePasses_) pass(*s);
        if (drawPass_)
            drawPass_(*s);
        else
            runGuiPass(*s);
        s->endFrame();
    }
    finishFrame();
    inFrame_ = false;
}

std::string_view Engine::setting(std::string_view name) const {
    const auto it = settings_.find(name);
    return it == settings_.end() ? std::string_view() : std::string_view(it->second);
}

void Engine::setHost(std::unique_ptr<Host> host) {
    host_ = std::move(host);
    host_->setPost([this](HostMessage m) {
        const std::lock_guard lock(hostMessagesLock_);
        hostMessages_.push_back(std::move(m));
    });
}

void Engine::deliverHostMessages() {
    std::vector<HostMessage> messages;
    {
        const std::lock_guard lock(hostMessagesLock_);
        // Swapped out under the lock and delivered without it: a handler that makes the host post
        // again would otherwise lock the same mutex twice. What is posted meanwhile waits for the
        // next frame.
        messages.swap(hostMessages_);
    }
    for (const HostMessage& m : messages) {
        SceneObject* target = scene_ ? scene_->find(m.object) : nullptr;
        if (target)
            scene_->sendMessage(*target, m.message);
        else
            log_.write(fmt::format("Host: no object named '{}' for {}", m.object, m.message));
    }
}

// The caller has made sure there is a load with a valid future. In waiting mode a load asked for
// at frame 10 counts as ready once the clock shows 11, prepared or not, and get() then blocks
// until it is.
bool Engine::backgroundLoadReady() const {
    if (backgroundLoadsWait_) return clock_.frame() > backgroundLoad_->requestedFrame_;
    return backgroundLoad_->future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Engine::finishFrame() {
    prefs_->endFrame();
    // A pause (time scale dropping to 0) is a moment the player may leave the game.
    const bool paused = clock_.timeScale() == 0.0f;
    // Waits on the frame that enters the pause, not on those that follow.
    if (paused && !wasPaused_) prefs_->drain();
    wasPaused_ = paused;
    if (prefsBatch_) prefsBatch_();
    if (pendingLoad_) {
        PendingLoad load = std::move(*pendingLoad_);
        pendingLoad_.reset();
        if (const ScenePreparer* preparer = directory_.preparer(load.name))
            switchTo(load.name, load.position, (*preparer)());
        // A load asked for while the old scene went down is dropped with it.
        pendingLoad_.reset();
    } else if (backgroundLoad_ && backgroundLoad_->future_.valid() && backgroundLoadReady()) {
        // Moving it out empties the slot, so a background load that the new scene asks for while
        // going live is kept for later.
        std::shared_ptr<SceneLoad> load = std::move(backgroundLoad_);
        switchTo(load->name_, load->position_, load->future_.get());
        load->done_ = true;
        pendingLoad_.reset();
    }
    clock_.endFrame();
}

Gui& Engine::gui() {
    return gui_ ? *gui_ : *recordingGui_;
}

void Engine::runGuiPass(Scene& scene) {
    Gui& g = gui();
    g.beginPass(input_.frame());
    scene.runGuiHooks();
    g.endPass();
}

void Engine::flushPrefs() {
    // endFrame() hands over the changes as a batch and drain() waits for the writer; in the other
    // order the newest changes would not be waited for.
    prefs_->endFrame();
    prefs_->drain();
}

}  // namespace sw
