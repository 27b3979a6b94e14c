#pragma once
// The textures a flight holds: two seconds into a scene, the window lets go of those that
// the scene neither names (on its objects, shown or not, and on the templates its scripts
// copy) nor drew or measured so far, so a level does not keep the menus' panels and
// pictures. A menu that draws the same buttons as the one before keeps them; a texture let
// go is read again the next time something draws it.

#include <cstddef>
#include <cstdint>

namespace sw {
class Scene;
class TextureCache;
}  // namespace sw

namespace sw::app {

// Of every texture the scene names, directly or through its templates; returns how many
// went.
std::size_t keepSceneTextures(const Scene& scene, TextureCache& textures);

class SceneTextures {
  public:
    static constexpr int kSettleFrames = 1;

    // Before each frame's drawing.
    void beforeDraw(const Scene& scene, TextureCache& textures);

  private:
    std::uint32_t scene_ = 0;  // the serial of the scene drawn last
    int drawn_ = 0;            // its frames drawn so far
};

}  // namespace sw::app
