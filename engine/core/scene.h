#pragma once
// A scene: the objects of one level or menu, their slot map, the tag index, the lists of
// components per hook, the routine scheduler and the per-scene systems.
//
// Structural changes are deferred: removals wait for the end of the frame, objects made
// during a frame start in the next one, and hooks walk their lists by index so additions
// never invalidate a walk.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"
#include "engine/core/tag_index.h"

namespace sw {

class Engine;
class Log;

class Scene {
  public:
    // A scene is built (objects, components, fields) while not live, then goLive() runs
    // the creation and enable hooks of everything active, in creation order.
    Scene(Engine* engine, std::string name, int position = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int position() const { return position_; }  // in the scene list; -1 when not listed
    std::uint32_t serial() const { return serial_; }
    Engine& engine() const;
    bool hasEngine() const { return engine_ != nullptr; }
    bool live() const { return live_; }
    void goLive();

    // --- objects
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* get(ObjectHandle handle) const;
    // Removal happens at the end of the frame (or at once while not live); the object
    // and its subtree stay readable until then.
    void remove(SceneObject& object);
    // A copy of an object tree (a template), with its components' fields; references
    // between objects of the tree point into the copy, others are kept.
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    std::size_t objectCount() const { return order_.size(); }
    template <class F>
    void forEachObject(F&& f) const;

    // --- finding, over objects active in the hierarchy
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* findOfType() const;
    template <class T>
    void findAllOfType(std::vector<T*>& out) const;
    // The components of exactly type T (not its subclasses) on active objects, in the
    // order they were added, from a list the scene keeps per type: a renderer gathering
    // its kinds every frame reads those lists instead of sweeping every component.
    template <class T>
    void findAllOfExactType(std::vector<T*>& out) const;

    // --- systems
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    RoutineScheduler& scheduler() { return scheduler_; }
    // Counts transform changes of the scene's objects (see SceneObject::transformStamp).
    std::uint64_t transformClock() const { return transformClock_; }

    // --- the frame (called by the engine loop in its fixed order)
    void runStarts();
    void runPhysicsStep(double dt);
    void runFrameHooks();
    void runRoutines() { scheduler_.run(); }
    void runAfterFrameHooks();
    void runGuiHooks();
    void deliverContact(SceneObject& object, const Contact& contact);
    // Runs the operation of that name (registered with Fields::operation) on every active,
    // enabled component of the object that has one.
    void sendMessage(SceneObject& object, std::string_view message);
    void endFrame();
    // Where an exception thrown by a hook, routine or timer is reported; without a log
    // it goes to stderr.
    void setLog(Log* log) { log_ = log; }

  private:
    friend class SceneObject;
    friend class Component;
    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    using HookList = std::vector<Component*>;

    void registerComponent(Component& component);
    void refreshActive(SceneObject& object, bool parentActive);
    void activateComponent(Component& component);
    void deactivateComponent(Component& component, bool objectSwitchedOff);
    template <class Call>
    void guarded(const Component& component, Call&& call);
    void reportError(const Component* component, std::exception_ptr error);
    void tagChanged(SceneObject& object, const std::string& oldTag);
    void destroyTree(SceneObject& object);
    // Destroys an object without a parent (any more) and its subtree.
    void destroyDetached(SceneObject& object);
    struct CloneMap {
        std::unordered_map<std::uint64_t, ObjectHandle> objects;   // by source handle bits
        std::unordered_map<std::uint64_t, Component*> components;  // by source serial
        std::vector<Component*> made;
    };
    SceneObject& cloneTree(const SceneObject& source, SceneObject* parent, CloneMap& map);
    void pointReferencesAtCopy(const CloneMap& map);
    bool callable(const Component& c) const {
        return c.started_ && !c.removed_ && c.isActiveAndEnabled();
    }
    template <class Hook>
    void runHooks(HookList& list, Hook hook);

    Engine* engine_;
    std::string name_;
    int position_;
    std::uint32_t serial_;
    bool live_ = false;
    bool tearingDown_ = false;
    std::uint64_t nextComponentSerial_ = 1;
    std::uint64_t transformClock_ = 0;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectHandle> order_;  // creation order, for finds and walks
    TagIndex tagIndex_;
    std::vector<ObjectHandle> pendingRemoval_;

    HookList frameHooks_, physicsHooks_, afterFrameHooks_, guiHooks_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    std::vector<Component*> pendingStart_;
    bool listsDirty_ = false;
    bool suspendActivation_ = false;  // while a template copy is being built
    // Removed objects wait here until the hook lists have dropped their components.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;

    RoutineScheduler scheduler_;
    Log* log_ = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

template <class F>
void Scene::forEachObject(F&& f) const {
    for (ObjectHandle h : order_)
        if (SceneObject* o = get(h)) f(*o);
}

template <class T>
T* Scene::findOfType() const {
    for (ObjectHandle h : order_) {
        SceneObject* o = get(h);
        if (o && o->activeInHierarchy())
            if (T* t = o->get<T>()) return t;
    }
    return nullptr;
}

template <class T>
void Scene::findAllOfType(std::vector<T*>& out) const {
    for (ObjectHandle h : order_) {
        SceneObject* o = get(h);
        if (!o || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->removed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
void Scene::findAllOfExactType(std::vector<T*>& out) const {
    const auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return;
    for (Component* c : it->second)
        if (!c->removed() && c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
}

template <class T>
T& Scene::system() {
    if (T* existing = findSystem<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

template <class T>
T* Scene::findSystem() const {
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
}

}  // namespace sw
