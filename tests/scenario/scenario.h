#pragma once
// A headless run of a fixture scene driven by a replay script, in this process, so tests
// can look at the scene, the store, the sounds and the loads frame by frame. The fixture
// content lives in tests/scenario/fixtures, or a test names the game's own content folder
// to run a real level, or runs a fixture level of tests/scenario/fixtures/levels on the
// game's own content (it includes the real level rig and places the real templates);
// scripts press things by name (@object).

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/replay/replay.h"
#include "engine/runtime/engine.h"

namespace sw::test {

inline constexpr const char* kFixtureContent = STRIKEWING_SOURCE_DIR "/tests/scenario/fixtures";
inline constexpr const char* kGameContent = STRIKEWING_SOURCE_DIR "/content";

// A copy of the game's content folder, in the temp folder, whose scene list leaves out
// some scenes: for the screens' ways with a level that is not there. Gone with the copy.
struct ContentCopy {
    explicit ContentCopy(const std::vector<std::string>& without);
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    std::string path;
};
inline constexpr const char* kFixtureLevels =
    STRIKEWING_SOURCE_DIR "/tests/scenario/fixtures/levels";

// A scene file of kFixtureLevels, loaded under its file name (without ".json") as if it
// were a scene of the game's own content.
struct FixtureLevel {
    std::string file;
};

class Scenario {
  public:
    // Prefs written before the scene starts, as an earlier scene would have left them.
    using Setup = std::function<void(PrefStore&)>;
    Scenario(const std::string& scene, const std::string& replay, Setup setup = {},
             const std::string& content = kFixtureContent);
    Scenario(const FixtureLevel& level, const std::string& replay, Setup setup = {});

    Engine engine;

    void run(int frames);
    // Runs until `done` holds after a frame, at most `limit` frames; false if it never did.
    bool runUntil(const std::function<bool()>& done, int limit);
    std::uint64_t frame() const { return engine.clock().frame(); }

    Scene& scene() { return *engine.scene(); }
    PrefStore& prefs() { return engine.prefs(); }
    SceneObject* find(const std::string& name) { return scene().find(name); }
    std::vector<SceneObject*> tagged(const std::string& tag);
    // How many sounds of this clip started in the current scene; with `earlierScenes`, also
    // in the scenes the run has left (a button's click in the frame it opens another).
    int soundsOf(const std::string& clip, bool earlierScenes = false);
    // Scene loads after the first, with the frame each took effect in.
    const std::vector<std::pair<std::uint64_t, std::string>>& loads() const { return loads_; }
    const std::string& replayError() const { return replayError_; }

  private:
    // Everything up to the first load: the content, the replay and the store.
    void prepare(const std::string& content, const std::string& replay, const Setup& setup);
    void open(const std::string& scene);

    std::shared_ptr<const ContentFolder> folder_;
    std::shared_ptr<TemplateLibrary> templates_;
    std::optional<ReplayPlayer> replay_;
    std::string replayError_;
    std::uint32_t sceneSerial_ = 0;  // the scene the replay last heard of
    std::vector<std::pair<std::uint64_t, std::string>> loads_;
    std::vector<std::string> leftScenesSounds_;  // the clips of the scenes already left
    std::vector<std::string> frameSounds_;       // the current scene's, as of its last frame
};

}  // namespace sw::test
