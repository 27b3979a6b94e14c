/*
 * Keeps a scene's objects in reusable slots and drives their components through creation, start,
 * frame hooks and removal. An object enters through createObject and its components through
 * registerComponent, which files them into lists per hook; refreshActive switches them on and
 * runStarts admits them to the frame hooks. Removal on a live scene is queued by remove and
 * carried out by endFrame, which destroys the trees, purges the lists of raw component pointers
 * and then frees the memory. Handles carry a scene serial, slot index and generation, so one kept
 * past its object's removal resolves to null.
 */
#include "engine/core/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace sw {

// [SECTION] Scenes alive right now, so that a handle can be resolved without a scene
// pointer. At most two exist at a time (the current one and one being loaded).
namespace {
// A function-local static is built on first use, so a scene may be constructed during static
// initialization of another file.
std::vector<Scene*>& liveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
std::uint32_t nextSceneSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}
}  // namespace

// A handle into a scene that has been destroyed matches no serial in the list and gives null,
// without touching the old scene.
SceneObject* resolve(ObjectHandle handle) {
    if (!handle) return nullptr;
    for (Scene* s : liveScenes())
        if (s->serial() == handle.scene) return s->get(handle);
    return nullptr;
}

// The serial is searched for among the owner's components, so a removed owner or a removed
// component both give null, even while the component is still allocated.
Component* resolveComponent(ObjectHandle owner, std::uint64_t serial) {
    SceneObject* o = resolve(owner);
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (c->serial() == serial) return c->removed() ? nullptr : c.get();
    return nullptr;
}

// [SECTION] Component pieces that need the scene

Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

// The flag is stored in any case, but hooks run only on a live scene and an active object.
// Otherwise activateComponent reads the flag later, when the object becomes active.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || removed_) return;
    Scene& s = owner_->scene();
    if (!s.live() || !owner_->activeInHierarchy()) return;
    if (enabled)
        s.activateComponent(*this);
    else
        s.deactivateComponent(*this, false);
}

// [SECTION] Scene

Scene::Scene(Engine* engine, std::string name, int position)
    : engine_(engine), name_(std::move(name)), position_(position), serial_(nextSceneSerial()) {
    liveScenes().push_back(this);
    scheduler_.setErrorSink(
        [this](const Component* owner, std::exception_ptr error) { reportError(owner, error); });
}

Scene::~Scene() {
    // Set before any hook runs, so that remove() called from one during teardown destroys at once
    // instead of queueing for a later frame.
    tearingDown_ = true;
    // Walks a copy, since hooks may create objects and grow order_. Roots are enough: destroyTree
    // takes their descendants along.
    for (ObjectHandle h : std::vector<ObjectHandle>(order_))
        if (SceneObject* o = get(h); o && !o->parent()) destroyTree(*o);
    endFrame();
    std::erase(liveScenes(), this);
}

Engine& Scene::engine() const {
    assert(engine_ && "this scene was made without an engine");
    return *engine_;
}

// Roots are visited in creation order, each followed by its subtree. live_ is set first, so
// objects that a hook creates meanwhile are activated by createObject itself and need not be in
// the copied list.
void Scene::goLive() {
    if (live_) return;
    live_ = true;
    for (ObjectHandle h : std::vector<ObjectHandle>(order_))
        if (SceneObject* o = get(h); o && !o->parent()) refreshActive(*o, true);
}

// A freed slot is reused before the array grows. Its generation was raised on release: if slot 3
// held generation 1, the new object gets {3, 2} and an old {3, 1} handle fails in get(). The
// returned reference survives growth of slots_, because a slot holds a pointer to the object.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    assert((!parent || &parent->scene() == this) && "parent must be in the same scene");
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    const ObjectHandle handle{index, slot.generation, serial_};
    slot.object.reset(new SceneObject(*this, handle, std::move(name)));
    SceneObject& o = *slot.object;
    order_.push_back(handle);
    tagIndex_.join(o.tag_, handle);
    if (parent) {
        o.parent_ = parent->handle_;
        parent->children_.push_back(handle);
    }
    // Comes last, when the object is already in the slot, the order, the tag index and its
    // parent's list.
    if (live_ && !suspendActivation_) refreshActive(o, parent ? parent->activeInHierarchy() : true);
    return o;
}

SceneObject* Scene::get(ObjectHandle handle) const {
    if (handle.scene != serial_ || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

// On a live scene the object is queued once, however often it is removed in a frame;
// removalPending_ filters the repeats.
void Scene::remove(SceneObject& object) {
    assert(&object.scene() == this);
    if (!live_ || tearingDown_) {
        destroyTree(object);
        endFrame();
        return;
    }
    if (object.removalPending_) return;
    object.removalPending_ = true;
    pendingRemoval_.push_back(object.handle_);
}

SceneObject& Scene::instantiate(const SceneObject& source, SceneObject* parent) {
    // The whole copy is built before any of its hooks run, so a copied script finds the
    // copy's children in its creation hook.
    const bool wasSuspended = std::exchange(suspendActivation_, true);
    CloneMap map;
    SceneObject& root = cloneTree(source, parent, map);
    // Must precede the activation below, or creation hooks would read references that still point
    // into the source tree.
    pointReferencesAtCopy(map);
    suspendActivation_ = wasSuspended;
    if (live_ && !suspendActivation_)
        refreshActive(root, parent ? parent->activeInHierarchy() : true);
    return root;
}

namespace {
// Packs a handle into one map key. Keys stay distinct while index and generation are below 2^20
// and the scene serial below 2^24. Scene 1, generation 1, index 5 gives 2^40 + 2^20 + 5.
std::uint64_t handleKey(ObjectHandle h) {
    return (std::uint64_t{h.scene} << 40) ^ (std::uint64_t{h.generation} << 20) ^ h.index;
}
}  // namespace

// Copies one object, then recurses into its children, recording old-to-new pairs in the map for
// pointReferencesAtCopy. It must run with activation suspended, as instantiate arranges.
SceneObject& Scene::cloneTree(const SceneObject& source, SceneObject* parent, CloneMap& map) {
    SceneObject& o = createObject(source.name_, parent);
    map.objects[handleKey(source.handle_)] = o.handle_;
    // Goes through setTag, unlike the plain fields below, because the tag index has to move the
    // object from its default tag to the new one.
    o.setTag(source.tag_);
    o.layer_ = source.layer_;
    o.activeSelf_ = source.activeSelf_;
    o.localPosition_ = source.localPosition_;
    o.localRotation_ = source.localRotation_;
    o.localScale_ = source.localScale_;
    for (const auto& c : source.components_) {
        if (c->removed_) continue;
        assert(c->clone_ && "component type cannot be copied");
        if (!c->clone_) continue;
        // The copy receives a serial of its own in registerComponent, so the map is keyed by the
        // source's serial, which is what references still hold at this point.
        Component& copy = o.addComponent(c->clone_(*c), c->hooks_, c->clone_);
        map.components[c->serial_] = &copy;
        map.made.push_back(&copy);
    }
    // Walk by index: the source may be in this scene, and creating objects can grow it.
    for (std::size_t i = 0; i < source.children_.size(); ++i)
        if (SceneObject* child = source.child(i)) cloneTree(*child, &o, map);
    return o;
}

// Runs after the whole tree is copied, since a component may refer to an object cloned later than
// itself. It rewrites registered fields; a component of an unregistered type is passed over.
void Scene::pointReferencesAtCopy(const CloneMap& map) {
    const ComponentRegistry& registry = ComponentRegistry::global();
    auto remap = [&](const FieldInfo& f, void* at) {
        if (f.kind == FieldKind::Object) {
            auto& ref = *static_cast<ObjectRef*>(at);
            if (auto it = map.objects.find(handleKey(ref.handle())); it != map.objects.end())
                ref.assign(get(it->second));
        } else if (f.kind == FieldKind::Component) {
            auto& ref = *static_cast<ComponentRefBase*>(at);
            // An owner outside the copied tree means the reference is kept as it is. Past this
            // check the owner was copied, so a component missing from the map was itself left out,
            // and the reference becomes null.
            if (!ref.owner() || !map.objects.contains(handleKey(ref.owner()))) return;
            auto it = map.components.find(ref.serial());
            ref.assign(it != map.components.end() ? it->second : nullptr);
        }
    };
    for (Component* c : map.made) {
        const ComponentType* type = registry.typeOf(*c);
        if (!type) continue;
        for (const FieldInfo& f : type->fields) {
            if (f.kind != FieldKind::Object && f.kind != FieldKind::Component) continue;
            if (!f.list) {
                remap(f, f.address(*c));
                continue;
            }
            const std::size_t n = f.listSize(*c);
            for (std::size_t i = 0; i < n; ++i) remap(f, f.listElement(*c, i));
        }
    }
}

// Returns the first match in creation order, so with duplicate names the oldest active object
// wins. The cost grows with the object count.
SceneObject* Scene::find(std::string_view name) const {
    for (ObjectHandle h : order_)
        if (SceneObject* o = get(h); o && o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    if (const std::vector<ObjectHandle>* tagged = tagIndex_.objects(tag))
        for (ObjectHandle h : *tagged)
            if (SceneObject* o = get(h); o && o->activeInHierarchy_) return o;
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    if (const std::vector<ObjectHandle>* tagged = tagIndex_.objects(tag))
        for (ObjectHandle h : *tagged)
            if (SceneObject* o = get(h); o && o->activeInHierarchy_) out.push_back(o);
}

// Called when object.tag_ already holds the new tag, which is why the old one has to be passed in.
void Scene::tagChanged(SceneObject& object, const std::string& oldTag) {
    tagIndex_.leave(oldTag, object.handle_);
    tagIndex_.join(object.tag_, object.handle_);
}

// [SECTION] Lifecycle

void Scene::registerComponent(Component& c) {
    // Serials count from 1 within one scene and are not reused, but two scenes can hold equal
    // ones, so a lookup also needs the owner's handle.
    c.serial_ = nextComponentSerial_++;
    if (c.hooks_ & kHookFrame) frameHooks_.push_back(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsHooks_.push_back(&c);
    if (c.hooks_ & kHookAfterFrame) afterFrameHooks_.push_back(&c);
    if (c.hooks_ & kHookGui) guiHooks_.push_back(&c);
    // typeid of the reference yields the dynamic type, so a component is filed under its most
    // derived class and not under its bases.
    byType_[std::type_index(typeid(c))].push_back(&c);
    // Otherwise activation is left to goLive() or to the end of instantiate(), which reach the
    // component through refreshActive.
    if (live_ && !suspendActivation_ && c.owner_->activeInHierarchy_) activateComponent(c);
}

void Scene::refreshActive(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_;
    // Descendants depend on this object solely through this value, so an unchanged one ends the
    // walk. Setting a child active under an inactive parent gives false && true = false and stops
    // here.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    // Hooks may add components or children: walk by index and re-check state each step.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.removed_) continue;
        // The member is tested again because a hook in this loop may have switched the object off;
        // the nested call has then done the deactivation, and the remaining components must not be
        // activated.
        if (active && object.activeInHierarchy_)
            activateComponent(c);
        else if (!active)
            deactivateComponent(c, true);
    }
    // A copy, as hooks may reparent or add children during the walk; get() drops those destroyed
    // meanwhile.
    const std::vector<ObjectHandle> children = object.children_;
    for (ObjectHandle h : children)
        if (SceneObject* child = get(h)) refreshActive(*child, object.activeInHierarchy_);
}

// Runs creation, enable and start queueing, each guarded by a flag set before its hook, so a hook
// that throws or re-enters does not run twice. onCreate comes before the enabled check and so runs
// for a disabled component too, provided its object is active.
void Scene::activateComponent(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        guarded(c, [&] { c.onCreate(); });
    }
    if (c.removed_ || !c.isActiveAndEnabled()) return;  // the creation hook may switch it off
    if (!c.enableCalled_) {
        c.enableCalled_ = true;
        guarded(c, [&] { c.onEnable(); });
    }
    // enableCalled_ is read again since onEnable may have disabled the component; startQueued_
    // keeps it from entering the queue twice when toggled before its start.
    if (!c.started_ && !c.startQueued_ && c.enableCalled_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Scene::deactivateComponent(Component& c, bool objectSwitchedOff) {
    // onDisable pairs with onEnable: a component that was not enabled gets no call.
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        guarded(c, [&] { c.onDisable(); });
    }
    // Switching an object off ends its routines; disabling a script alone does not.
    if (objectSwitchedOff) scheduler_.stopAll(&c);
}

void Scene::destroyTree(SceneObject& object) {
    if (SceneObject* p = object.parent()) std::erase(p->children_, object.handle_);
    object.parent_ = {};
    destroyDetached(object);
}

// Expects the object to be unlinked from its parent's list. Children are destroyed before this
// object's own hooks run, so onRemove finds no children left.
void Scene::destroyDetached(SceneObject& object) {
    // The children leave together: each taking itself out of the list would make a wide
    // tree's teardown quadratic.
    const std::vector<ObjectHandle> children = std::exchange(object.children_, {});
    for (ObjectHandle h : children)
        if (SceneObject* child = get(h)) {
            child->parent_ = {};
            destroyDetached(*child);
        }

    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.removed_) continue;
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            guarded(c, [&] { c.onDisable(); });
        }
        // A component whose object was never active has had no onCreate and gets no onRemove.
        if (c.created_) guarded(c, [&] { c.onRemove(); });
        c.removed_ = true;
        // Placed after the hooks, so that routines or timers which onDisable or onRemove started
        // for this component end as well.
        scheduler_.stopAll(&c);
        scheduler_.cancelScheduled(&c);
    }
    for (auto& [type, sys] : systems_) sys->objectRemoved(object);

    tagIndex_.leave(object.tag_, object.handle_);
    Slot& slot = slots_[object.handle_.index];
    // The object stays allocated because hook lists still hold raw pointers to its components, and
    // a hook walk may be under way. Raising the generation makes its handles stale at once.
    graveyard_.push_back(std::move(slot.object));
    // From 4294967295 the increment wraps to 0 and is moved on to 1.
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the null handle
    freeSlots_.push_back(object.handle_.index);
    listsDirty_ = true;
}

// [SECTION] Script errors

// A script's hook that throws (a failing host call) ends where it threw; the other scripts
// of the frame still run.
template <class Call>
void Scene::guarded(const Component& component, Call&& call) {
    try {
        call();
    } catch (...) {
        reportError(&component, std::current_exception());
    }
}

// Rethrows the stored exception to learn its type; one not derived from std::exception keeps the
// default text.
void Scene::reportError(const Component* component, std::exception_ptr error) {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const ComponentType* type =
        component ? ComponentRegistry::global().typeOf(*component) : nullptr;
    const std::string line =
        fmt::format("Script error in {} on '{}': {}", type ? type->name : "a script",
                    component && component->owner_ ? component->owner_->name() : "", what);
    if (log_)
        log_->write(line);
    else
        fmt::print(stderr, "{}\n", line);
}

// [SECTION] The frame

template <class Hook>
void Scene::runHooks(HookList& list, Hook hook) {
    // The size is read on every turn, so components added by a hook are reached, but callable()
    // rejects them until runStarts has set started_.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (callable(*c)) guarded(*c, [&] { (c->*hook)(); });
    }
}

void Scene::runStarts() {
    // The queue may grow during the walk: a component activated by another's onStart is started in
    // this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared before the checks, so a component switched off before its start can be queued
        // again when it is next enabled.
        c->startQueued_ = false;
        if (c->removed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guarded(*c, [&] { c->onStart(); });
    }
    pendingStart_.clear();
}

void Scene::runPhysicsStep(double dt) {
    // Scripts go before the systems, so forces or moves they make are in place when the systems
    // step.
    runHooks(physicsHooks_, &Component::onPhysicsStep);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->physicsStep(dt);
}

void Scene::runFrameHooks() {
    runHooks(frameHooks_, &Component::onFrame);
}
void Scene::runAfterFrameHooks() {
    runHooks(afterFrameHooks_, &Component::onAfterFrame);
}
void Scene::runGuiHooks() {
    runHooks(guiHooks_, &Component::onGuiPass);
}

// Contacts have no scene-wide list; the hook bit is tested on this object's components, and those
// not yet started are skipped.
void Scene::deliverContact(SceneObject& object, const Contact& contact) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if ((c.hooks_ & kHookContact) && callable(c)) guarded(c, [&] { c.onContact(contact); });
    }
}

void Scene::sendMessage(SceneObject& object, std::string_view message) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Not only started scripts: a message may come in the frame a scene goes live.
        if (c.removed_ || !c.isActiveAndEnabled()) continue;
        const ComponentType* type = ComponentRegistry::global().typeOf(c);
        if (const OperationInfo* op = type ? type->operation(message) : nullptr)
            guarded(c, [&] { op->call(c); });
    }
}

void Scene::endFrame() {
    // Removal hooks may call remove() again, so batches are taken until none is left. If a parent
    // and its child are both queued, the parent's turn destroys the child and the child's handle
    // then resolves to null.
    while (!pendingRemoval_.empty()) {
        const std::vector<ObjectHandle> batch = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        for (ObjectHandle h : batch)
            if (SceneObject* o = get(h)) destroyTree(*o);
    }
    if (listsDirty_) {
        // Components of removed objects are still allocated (in the graveyard) here.
        auto gone = [](const Component* c) { return c->removed_; };
        // All these lists must be purged before graveyard_.clear(), which frees the components
        // that the predicate reads.
        std::erase_if(frameHooks_, gone);
        std::erase_if(physicsHooks_, gone);
        std::erase_if(afterFrameHooks_, gone);
        std::erase_if(guiHooks_, gone);
        std::erase_if(pendingStart_, gone);
        for (auto& [type, components] : byType_) std::erase_if(components, gone);
        std::erase_if(order_, [this](ObjectHandle h) { return get(h) == nullptr; });
        graveyard_.clear();
        listsDirty_ = false;
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->endFrame();
}

}  // namespace sw
