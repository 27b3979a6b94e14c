/*
 * Implements an object's place in the tree, its transform and its active flag, while the scene
 * does the storage, tag indexing and hook calls. Parent and children are held as handles and
 * looked up through the scene at each use. Only local transforms are stored; world values are
 * computed by walking up the parents, and changes are marked with a stamp from the scene's clock
 * so that others can detect them.
 */
#include "engine/core/scene_object.h"

#include <cassert>

#include "engine/core/scene.h"

namespace sw {

SceneObject::SceneObject(Scene& scene, ObjectHandle handle, std::string name)
    : scene_(&scene), handle_(handle), name_(std::move(name)) {
    stamp();
}

// The clock is shared by the scene's objects, so a later change has a larger stamp whichever
// object it was made on.
void SceneObject::stamp() {
    transformStamp_ = ++scene_->transformClock_;
}

// Moving a parent stamps the parent alone, so the ancestors are checked too. With clock 10, a
// child stamped 4 under a parent stamped 11 counts as moved.
bool SceneObject::movedSince(std::uint64_t clock) const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (o->transformStamp_ > clock) return true;
    return false;
}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    scene_->tagChanged(*this, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before the scene is live the flag is merely recorded; goLive() works out the effective
    // state.
    if (!scene_->live()) return;
    SceneObject* p = parent();
    scene_->refreshActive(*this, p ? p->activeInHierarchy() : true);
}

SceneObject* SceneObject::parent() const {
    return parent_ ? scene_->get(parent_) : nullptr;
}

SceneObject* SceneObject::child(std::size_t i) const {
    return i < children_.size() ? scene_->get(children_[i]) : nullptr;
}

// With "arm/hand", a child named "arm" is searched for "hand", which as a bare name may lie
// deeper. If that "arm" has none, the next child of the same name is tried.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject* c = child(i);
        if (!c || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        if (SceneObject* found = c->findChild(path.substr(slash + 1))) return found;
    }
    if (slash != std::string_view::npos) return nullptr;
    // A bare name also matches deeper descendants, nearest level first.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (SceneObject* c = child(i))
            if (SceneObject* found = c->findChild(path)) return found;
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent(); p; p = p->parent())
        if (p == &other) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    assert((!newParent || &newParent->scene() == scene_) && "parent must be in the same scene");
    if (newParent == parent()) return;
    // Attaching an object to itself or its own descendant would form a cycle, and the parent walks
    // would not end; the request is ignored.
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) return;
    // World values must be read before the link changes, as they depend on the old parent. Scale
    // is not captured, so the world scale may change.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (SceneObject* old = parent()) std::erase(old->children_, handle_);
    parent_ = newParent ? newParent->handle_ : ObjectHandle{};
    if (newParent) newParent->children_.push_back(handle_);
    stamp();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Hooks run last, when both child lists and the transform are settled.
    if (scene_->live())
        scene_->refreshActive(*this, newParent ? newParent->activeInHierarchy() : true);
}

// Scales first, then rotates, then moves. Without rotation, scale 2 and position (5, 0, 0) take
// the point (1, 0, 0) to (7, 0, 0).
glm::mat4 SceneObject::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 SceneObject::worldMatrix() const {
    const SceneObject* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 SceneObject::position() const {
    const SceneObject* p = parent();
    return p ? glm::vec3(p->worldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat SceneObject::rotation() const {
    const SceneObject* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales per axis and ignores rotations between levels, so it is approximate under a
// rotated parent with uneven scale.
glm::vec3 SceneObject::lossyScale() const {
    const SceneObject* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

// Converts to the parent's space by inverting its world matrix, which requires a nonzero scale on
// each axis of every ancestor.
void SceneObject::setPosition(const glm::vec3& world) {
    const SceneObject* p = parent();
    localPosition_ = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
    stamp();
}

void SceneObject::setRotation(const glm::quat& world) {
    const SceneObject* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    stamp();
}

glm::vec3 SceneObject::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 SceneObject::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, std::uint32_t hooks,
                                     Component::CloneFn clone) {
    Component& c = *component;
    // Owner and hook bits must be set before registerComponent, which reads them and may run
    // onCreate and onEnable before this call returns.
    c.owner_ = this;
    c.hooks_ = hooks;
    c.clone_ = clone;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    return c;
}

}  // namespace sw
