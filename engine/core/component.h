#pragma once
// Components: the parts of a scene object. Data components (cameras, audio sources,
// colliders) and behaviour scripts share this base; a script overrides the hooks it
// needs, and the scene calls only the hooks a type overrides ("tick only what asked").
//
// Hook order for one component: onCreate (first time its object is active), onEnable,
// onStart (once, before its first onFrame, in the frame after it was enabled),
// then each frame onPhysicsStep (per fixed step) / onContact, onFrame, onAfterFrame,
// onGuiPass; onDisable when it or its object is switched off; onRemove when it goes.
// A hook that throws ends there: the scene logs the error and goes on with the next.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace sw {

class SceneObject;
class Scene;
class Engine;
struct Contact;

enum HookBit : std::uint32_t {
    kHookFrame = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookAfterFrame = 1u << 2,
    kHookGui = 1u << 3,
    kHookContact = 1u << 4,
};

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    // A copy (template instancing) takes the fields and the enabled flag, not the owner
    // or the lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool removed() const { return removed_; }
    std::uint64_t serial() const { return serial_; }

    // Hooks are public so that the compile-time override check below can see them; only
    // the scene calls them.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContact(const Contact&) {}
    virtual void onAfterFrame() {}
    virtual void onGuiPass() {}
    virtual void onDisable() {}
    virtual void onRemove() {}

    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    CloneFn clone_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;
};

// Which hooks a component type overrides, found at compile time: a member pointer to an
// inherited hook has the base class in its type.
template <class T>
constexpr std::uint32_t hooksOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) mask |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>)
        mask |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>)
        mask |= kHookAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::onGuiPass), void (Component::*)()>) mask |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::onContact), void (Component::*)(const Contact&)>)
        mask |= kHookContact;
    return mask;
}

}  // namespace sw
