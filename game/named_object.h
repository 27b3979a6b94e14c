#pragma once
// A scene object that a script finds by name or by tag: looked up (among active objects)
// the first time it is asked for and again only after it went missing or was switched
// off, so per-frame code does not search the scene every frame. HUD objects that are
// hidden during the briefing are found once they show.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace sw::game {

class FoundObject {
  public:
    SceneObject* get(const Scene& scene) {
        SceneObject* o = cached_.get();
        if (!o || !o->activeInHierarchy()) {
            o = byTag_ ? scene.findWithTag(key_) : scene.find(key_);
            cached_ = o;
        }
        return o;
    }
    const std::string& key() const { return key_; }

  protected:
    FoundObject(std::string_view key, bool byTag) : key_(key), byTag_(byTag) {}

  private:
    std::string key_;
    bool byTag_;
    ObjectRef cached_;
};

class NamedObject : public FoundObject {
  public:
    explicit NamedObject(std::string_view name) : FoundObject(name, false) {}
    const std::string& name() const { return key(); }
};

class TaggedObject : public FoundObject {
  public:
    explicit TaggedObject(std::string_view tag) : FoundObject(tag, true) {}
};

}  // namespace sw::game
