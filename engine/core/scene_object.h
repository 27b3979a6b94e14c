#pragma once
// A scene object: name, tag, layer, an own active flag (active in the hierarchy only when
// every ancestor is active too), a parent and children, a local transform (position,
// rotation, scale) with its world form, and components. Objects live in their scene's
// slot map and are reached by handle; raw pointers are for the duration of a call.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace sw {

class Scene;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    ObjectHandle handle() const { return handle_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching an object fires onEnable/onDisable on every component whose state changes,
    // in its subtree; deactivation also ends the routines of those components.
    void setActive(bool active);

    // --- hierarchy
    SceneObject* parent() const;
    const std::vector<ObjectHandle>& children() const { return children_; }
    SceneObject* child(std::size_t i) const;
    // The first descendant with this name; "a/b" walks by child names.
    SceneObject* findChild(std::string_view path) const;
    // keepWorld keeps the world transform, as dragging an object under another would.
    void setParent(SceneObject* parent, bool keepWorld = true);
    bool isDescendantOf(const SceneObject& other) const;

    // --- transform
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        stamp();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        stamp();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        stamp();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 forward() const;  // +z
    glm::vec3 up() const;       // +y
    glm::vec3 right() const;    // +x
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Transform stamps let systems skip objects that did not move: creating an object,
    // changing its own transform or its parent takes the next reading of the scene's
    // transform clock (Scene::transformClock).
    std::uint64_t transformStamp() const { return transformStamp_; }
    // True if the world transform may have changed since the clock read `clock`: the
    // object or one of its ancestors was stamped later.
    bool movedSince(std::uint64_t clock) const;

    // --- components
    template <class T, class... Args>
    T& add(Args&&... args);
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds an already made component (the scene loader's path).
    Component& addComponent(std::unique_ptr<Component> component, std::uint32_t hooks,
                            Component::CloneFn clone);

  private:
    friend class Scene;
    SceneObject(Scene& scene, ObjectHandle handle, std::string name);
    void stamp();

    Scene* scene_;
    ObjectHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins a live scene
    bool removalPending_ = false;
    ObjectHandle parent_;
    std::vector<ObjectHandle> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t transformStamp_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from sw::Component");
    Component::CloneFn clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    return static_cast<T&>(
        addComponent(std::make_unique<T>(std::forward<Args>(args)...), hooksOf<T>(), clone));
}

template <class T>
T* SceneObject::get() const {
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void SceneObject::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (SceneObject* ch = child(i)) ch->getAllInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (SceneObject* ch = child(i))
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace sw
