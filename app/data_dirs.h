#pragma once
// Where the game's data lives. An installed game finds it from its own executable's place,
// under <prefix>/share/strikewing (content/ and generated/), so the installed tree can move
// as a whole; a build that is not installed reads the source tree's content/ and the build
// tree's content-generated/.

#include <filesystem>

namespace sw::app {

struct DataDirs {
    std::filesystem::path content;    // scenes, templates, the scene list
    std::filesystem::path generated;  // meshes/, textures/, sounds/ made at build time
};

const DataDirs& dataDirs();

}  // namespace sw::app
