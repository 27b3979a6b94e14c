#pragma once
// The scenes this build knows, made in code until scenes come from content files.

namespace sw {
class SceneDirectory;
}

namespace sw::app {

void addBuiltinScenes(SceneDirectory& scenes);

}  // namespace sw::app
