#pragma once
// References that scripts keep to objects and components. They hold handles, never raw
// pointers, so a reference to something removed reads as missing (null) instead of
// dangling.

#include <cstdint>

#include "engine/core/handle.h"

namespace sw {

class SceneObject;
class Component;

// The live object behind a handle, or null (resolves across the scenes alive right now).
SceneObject* resolve(ObjectHandle handle);
Component* resolveComponent(ObjectHandle owner, std::uint64_t serial);

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object);  // NOLINT: a reference is made from an object
    SceneObject* get() const { return resolve(handle_); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    void assign(const SceneObject* object);
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.handle_ == b.handle_;
    }

  private:
    ObjectHandle handle_;
};

// The type-free part of a component reference, for the loader and template copies.
class ComponentRefBase {
  public:
    Component* getComponent() const { return resolveComponent(owner_, serial_); }
    ObjectHandle owner() const { return owner_; }
    std::uint64_t serial() const { return serial_; }
    void reset() { owner_ = {}, serial_ = 0; }
    // Callers check the component's type first (the field table knows it).
    void assign(const Component* component);

  protected:
    ObjectHandle owner_;
    std::uint64_t serial_ = 0;
};

template <class T>
class Ref : public ComponentRefBase {
  public:
    Ref() = default;
    Ref(const T* component) { assign(component); }  // NOLINT: a reference is made from a component
    T* get() const { return static_cast<T*>(getComponent()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

}  // namespace sw

#include "engine/core/scene_object.h"

namespace sw {

inline ObjectRef::ObjectRef(const SceneObject* object) {
    assign(object);
}
inline void ObjectRef::assign(const SceneObject* object) {
    handle_ = object ? object->handle() : ObjectHandle{};
}

inline void ComponentRefBase::assign(const Component* component) {
    if (component) {
        owner_ = component->object().handle();
        serial_ = component->serial();
    } else {
        reset();
    }
}

}  // namespace sw
