#pragma once
// The meshes and textures a scene draws, read and made ready to upload on a thread of their
// own while the caller goes on: the window reads its first scene's while the renderer and
// the GUI set up, so the first frame reads no file. What no folder has is left to the first
// draw, which logs it.

#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh_cache.h"
#include "engine/render/texture_cache.h"

namespace sw {

class Scene;

class AssetPreload {
  public:
    // Starts reading what the scene's enabled meshes, sprites and particles name.
    AssetPreload(const Scene& scene, std::vector<std::filesystem::path> meshFolders,
                 std::vector<std::filesystem::path> textureFolders);
    // Waits for the reads and hands what they made to the caches (on the GL thread).
    void handTo(MeshCache& meshes, TextureCache& textures);

  private:
    struct Assets {
        std::vector<std::pair<std::string, ChunkedMesh>> meshes;
        std::vector<std::pair<std::string, TexturePixels>> textures;
    };
    std::future<Assets> reads_;  // waited for when it goes
};

}  // namespace sw
