#pragma once
// The scene's enabled cameras (a scene system), in the order they were enabled, so
// lookups of the main camera or the cameras showing a layer need not search the scene.

#include <vector>

#include "engine/core/scene_system.h"

namespace sw {

class Camera;
class Scene;

class CameraList : public SceneSystem {
  public:
    explicit CameraList(Scene&) {}

    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The cameras sorted by depth, lowest first (the order they draw in); equal depths
    // keep the order they were enabled in.
    void byDepth(std::vector<Camera*>& out) const;

  private:
    friend class Camera;
    std::vector<Camera*> cameras_;
};

}  // namespace sw
