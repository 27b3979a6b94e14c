#pragma once
// A scene object that a script finds by name: looked up (among active objects) the first
// time it is asked for and again only after it went missing, so per-frame code does not
// search the scene every frame. HUD objects that are hidden during the briefing are
// found once they show.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace sw::game {

class NamedObject {
public:
    explicit NamedObject(std::string name) : name_(std::move(name)) {}
    SceneObject* get(const Scene& scene) {
        SceneObject* o = cached_.get();
        if (!o || !o->activeInHierarchy()) {
            o = scene.find(name_);
            cached_ = o;
        }
        return o;
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    ObjectRef cached_;
};

}  // namespace sw::game
