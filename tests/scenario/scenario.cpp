#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/register_all.h"
#include "app/startup.h"
#include "engine/interaction/screen_point.h"
#include "engine/physics/colliders.h"

namespace sw::test {

Scenario::Scenario(const std::string& scene, const std::string& replay, Setup setup,
                   const std::string& content) {
    ComponentRegistry& registry = ComponentRegistry::global();
    app::registerAllComponents(registry);
    // As the front ends' start-up does: the terrain collides with the generated height map.
    HeightFieldCollider::setHeightMapFolders({app::builtGeneratedDir() / "meshes"});
    folder_ = std::make_shared<ContentFolder>(content, registry);
    templates_ = std::make_shared<TemplateLibrary>(folder_);
    const SceneList list = folder_->readSceneList();
    EXPECT_TRUE(list.errors.empty()) << list.errors.front();
    addContentScenes(engine.scenes(), list, folder_, templates_);

    ReplayParseResult parsed = parseReplay(replay, "scenario.replay");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    replay_.emplace(std::move(parsed.script));
    engine.addInputFeed([this](std::uint64_t frame, InputTracker& input) {
        if (!replayError_.empty()) return;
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
    if (setup) setup(engine.prefs());
    const bool loaded = engine.loadSceneNow(scene);
    EXPECT_TRUE(loaded) << (engine.log().lines().empty() ? "" : engine.log().lines().back().text);
    // The last look at a frame's sounds comes just before a pending load replaces its scene.
    engine.setPrefsBatchListener([this] {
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
        ASSERT_TRUE(replayError_.empty()) << replayError_;
    }
}

bool Scenario::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        engine.runFrame(1.0 / 60.0);
        if (!replayError_.empty()) {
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
    for (const SoundStart& s : scene().system<AudioSystem>().record())
        if (s.clip.name == clip) ++n;
    if (earlierScenes)
        n += static_cast<int>(std::count(leftScenesSounds_.begin(), leftScenesSounds_.end(), clip));
    return n;
}

}  // namespace sw::test
