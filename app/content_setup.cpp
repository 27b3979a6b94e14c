#include "app/builtin_scenes.h"

#include "engine/core/scene.h"
#include "engine/core/scene_directory.h"
#include "game/menus/lol.h"
#include "game/menus/timeSinceStart.h"

namespace sw::app {

namespace {
PreparedScene bootScene() {
    return {[](Scene& s) {
                s.createObject("Clock").add<game::timeSinceStart>();
                s.createObject("Splash").add<game::lol>();
            },
            {}};
}
PreparedScene emptyScene() {
    return {[](Scene&) {}, {}};
}
}  // namespace

void addBuiltinScenes(SceneDirectory& scenes) {
    scenes.add("Boot", bootScene);
    scenes.add("Main Menu", emptyScene);
}

}  // namespace sw::app
