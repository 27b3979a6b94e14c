#pragma once
// A per-scene engine system (the collision world, the audio recorder, ...). The scene
// owns its systems, made on first use, and tells them about its frame and its objects.

namespace sw {

class SceneObject;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // One fixed physics step, after the behaviours' physics hooks.
    virtual void physicsStep(double /*dt*/) {}
    // After the removals of the frame: objects that went are gone.
    virtual void endFrame() {}
    // An object is about to be destroyed (its components still exist).
    virtual void objectRemoved(SceneObject& /*object*/) {}
};

}  // namespace sw
