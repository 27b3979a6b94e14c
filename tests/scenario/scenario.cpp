/*
 * Builds a complete engine inside the test process and steps it by hand at 60 frames a second.
 * Both constructors go through prepare, which fills the scene list and hooks the replay into the
 * engine's input, and then through open, which loads the first scene and starts the bookkeeping.
 * From there run and runUntil drive the frames, while listeners collect loads and sounds for the
 * tests to query. A replay error is kept in shared state and turned into a test failure by the
 * stepping methods.
 */
#include "scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "app/startup.h"
#include "engine/interaction/screen_point.h"
#include "engine/physics/colliders.h"
#include "game/state/settings_pass.h"

namespace sw::test {

ContentCopy::ContentCopy(const std::vector<std::string>& scenes) {
    namespace fs = std::filesystem;
    // The process id separates test processes running side by side, and the counter separates
    // copies within one process.
    static int copies = 0;
    const fs::path copy =
        fs::temp_directory_path() /
        ("strikewing-content-" + std::to_string(::getpid()) + "-" + std::to_string(++copies));
    path = copy.string();
    // A leftover folder of the same name would make the copy throw, since no overwrite option is
    // given.
    fs::remove_all(copy);
    fs::copy(kGameContent, copy, fs::copy_options::recursive);
    std::ifstream in(copy / "scenes.json");
    std::string kept, line;
    while (std::getline(in, line)) {
        bool dropped = false;
        // The match is on text, line by line, so each scene entry has to sit on one line with
        // exactly one space after the colon.
        for (const std::string& s : scenes)
            dropped = dropped || line.find("\"name\": \"" + s + "\"") != std::string::npos;
        if (!dropped) kept += line + "\n";
    }
    in.close();
    // The entry before a dropped last one keeps its comma: close the list cleanly.
    const std::size_t end = kept.rfind(']');
    // With B dropped from "A,\n B\n]" the text ends "A,\n]", and the search back from the bracket
    // lands on the comma. If every entry was dropped it lands on the opening bracket and nothing
    // is erased.
    const std::size_t last = kept.find_last_not_of(" \n", end - 1);
    if (last != std::string::npos && kept[last] == ',') kept.erase(last, 1);
    std::ofstream(copy / "scenes.json") << kept;
}

ContentCopy::~ContentCopy() {
    std::filesystem::remove_all(path);
}

Scenario::Scenario(const std::string& scene, const std::string& replay, Setup setup,
                   const std::string& content) {
    prepare(content, replay, setup);
    open(scene);
}

namespace {

// As a scene of the content folder would load, from a file kept outside it.
ScenePreparer preparerOfText(std::shared_ptr<const ContentFolder> folder,
                             std::shared_ptr<TemplateLibrary> templates, std::string file,
                             std::string text) {
    // Captures by copy, because the engine keeps this preparer after the constructor's locals are
    // gone.
    return [=]() -> PreparedScene {
        LoadResult loaded = folder->loadSceneText(file, text);
        if (!loaded.ok()) return {nullptr, loaded.errors.front()};
        return {[plan = loaded.plan, templates](Scene& scene) {
                    buildPlan(*plan, scene);
                    scene.system<SceneTemplates>().library = templates;
                },
                {}};
    };
}

}  // namespace

Scenario::Scenario(const FixtureLevel& level, const std::string& replay, Setup setup) {
    prepare(kGameContent, replay, setup);
    const std::filesystem::path file = std::filesystem::path(kFixtureLevels) / level.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Reading through rdbuf leaves the state of `in` alone, so this checks that the file opened,
    // not that it held text.
    EXPECT_TRUE(in.good()) << file;
    const std::string name = file.stem().string();
    engine.scenes().add(name, preparerOfText(folder_, templates_, level.file, text.str()));
    open(name);
}

void Scenario::prepare(const std::string& content, const std::string& replay, const Setup& setup) {
    ComponentRegistry& registry = ComponentRegistry::global();
    app::registerAllComponents(registry);
    // As the front ends' start-up does: the terrain collides with the generated height map.
    HeightFieldCollider::setHeightMapFolders({app::dataDirs().generated / "meshes"});
    folder_ = std::make_shared<ContentFolder>(content, registry);
    templates_ = std::make_shared<TemplateLibrary>(folder_);
    const SceneList list = folder_->readSceneList();
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(list.errors.empty()) << list.errors.front();
    addContentScenes(engine.scenes(), list, folder_, templates_);

    ReplayParseResult parsed = parseReplay(replay, "scenario.replay");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    replay_.emplace(std::move(parsed.script));
    // The feed holds `this`, so a Scenario must stay at one address; helpers return it as a
    // temporary, built in place.
    engine.addInputFeed([this](std::uint64_t frame, InputTracker& input) {
        if (!replayError_.empty()) return;
        // The player hears of a new scene before that frame's input is applied.
        if (engine.scene() && engine.scene()->serial() != sceneSerial_) {
            sceneSerial_ = engine.scene()->serial();
            replay_->sceneOpened(engine.scene()->name(), frame);
        }
        replay_->apply(
            frame, input,
            [this](const std::string& name, std::string& error) {
                return screenPointOfObject(*engine.scene(), name, error);
            },
            replayError_);
    });
    // An empty std::function throws when called, and the default setup is empty.
    if (setup) setup(engine.prefs());
    // As the front ends' start-up does: the player's options reach every scene.
    game::addPlayerSettingsPass(engine);
}

void Scenario::open(const std::string& scene) {
    const bool loaded = engine.loadSceneNow(scene);
    EXPECT_TRUE(loaded) << (engine.log().lines().empty() ? "" : engine.log().lines().back().text);
    // The last look at a frame's sounds comes just before a pending load replaces its scene.
    engine.setPrefsBatchListener([this] {
        // The record covers the whole scene so far, so the snapshot is replaced each time;
        // appending would count a sound again every frame.
        frameSounds_.clear();
        for (const SoundStart& s : engine.scene()->system<AudioSystem>().record())
            frameSounds_.push_back(s.clip.name);
    });
    engine.setSceneLoadedListener([this](const Scene& s) {
        loads_.emplace_back(frame(), s.name());
        leftScenesSounds_.insert(leftScenesSounds_.end(), frameSounds_.begin(), frameSounds_.end());
        frameSounds_.clear();
    });
}

void Scenario::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.runFrame(1.0 / 60.0);
        // A failed ASSERT leaves only this function; the calling test carries on.
        ASSERT_TRUE(replayError_.empty()) << replayError_;
    }
}

bool Scenario::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        engine.runFrame(1.0 / 60.0);
        if (!replayError_.empty()) {
            // ASSERT macros need a void function, hence the failure added by hand.
            ADD_FAILURE() << replayError_;
            return false;
        }
        if (done()) return true;
    }
    return false;
}

std::vector<SceneObject*> Scenario::tagged(const std::string& tag) {
    std::vector<SceneObject*> out;
    scene().findAllWithTag(tag, out);
    return out;
}

int Scenario::soundsOf(const std::string& clip, bool earlierScenes) {
    int n = 0;
    // A clip started twice in a scene already left and once in this one gives 1, or 3 with
    // `earlierScenes`.
    for (const SoundStart& s : scene().system<AudioSystem>().record())
        if (s.clip.name == clip) ++n;
    if (earlierScenes)
        n += static_cast<int>(std::count(leftScenesSounds_.begin(), leftScenesSounds_.end(), clip));
    return n;
}

}  // namespace sw::test
