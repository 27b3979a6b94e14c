#pragma once
// The component registry: every component and script type registers under its name with
// one field table. The scene loader fills fields from files through it, the scene dump
// writes them back, template copies use it to point references at the copy, and tests
// read fields by name. A type lists its fields in a static describe():
//
//     static void describe(Fields<touchThrottle>& f) {
//         f.add("speed", &touchThrottle::speed).add("lever", &touchThrottle::lever);
//     }
//
// A field's kind follows from its C++ type: int, float, bool, std::string, glm::vec2,
// glm::vec3, Color (glm::vec4), ObjectRef, Ref<T>, the asset references, or a
// std::vector of any of these.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sw {

using Color = glm::vec4;  // red, green, blue, alpha, each 0 to 1

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    AudioClip,
    Texture,
    Mesh,
    Material,
    Template,
};

const char* fieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    // For component references: the referenced type (its registered name comes from the
    // registry, as it may register later), and whether a given component fits.
    std::type_index refType = typeid(void);
    bool (*accepts)(const Component*) = nullptr;
    // The field (a single value), or the list's element i. Casts to the C++ type of the
    // kind: int*, float*, ..., ObjectRef*, ComponentRefBase*, AssetRef<...>*.
    std::function<void*(Component&)> address;
    std::function<std::size_t(Component&)> listSize;
    std::function<void(Component&, std::size_t)> listResize;
    std::function<void*(Component&, std::size_t)> listElement;
};

// An operation a scene can name: a public member function without arguments or result
// (a button bound to "Play", the host's "AddCoinMethod" message).
struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*make)() = nullptr;
    Component::CloneFn clone = nullptr;
    std::uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
};

namespace detail {
template <class M>
struct FieldKindOf;
template <>
struct FieldKindOf<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldKindOf<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldKindOf<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldKindOf<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldKindOf<glm::vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldKindOf<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldKindOf<glm::vec4> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldKindOf<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
};
template <class T>
struct FieldKindOf<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Component;
};
template <>
struct FieldKindOf<AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::AudioClip;
};
template <>
struct FieldKindOf<TextureRef> {
    static constexpr FieldKind kind = FieldKind::Texture;
};
template <>
struct FieldKindOf<MeshRef> {
    static constexpr FieldKind kind = FieldKind::Mesh;
};
template <>
struct FieldKindOf<MaterialRef> {
    static constexpr FieldKind kind = FieldKind::Material;
};
template <>
struct FieldKindOf<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
};

template <class M>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using element = E;
};
}  // namespace detail

template <class T>
class Fields {
  public:
    explicit Fields(ComponentType& type) : type_(type) {}

    template <class M>
    Fields& add(std::string name, M T::*member);
    // An operation that scenes may call by name (SceneObject messages, bound buttons).
    Fields& operation(std::string name, void (T::*fn)()) {
        type_.operations.push_back(
            {std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

  private:
    template <class E>
    void describeElement(FieldInfo& info);
    ComponentType& type_;
};

class ComponentRegistry {
  public:
    // The registry the game uses; tests may make their own.
    static ComponentRegistry& global();

    template <class T>
    const ComponentType& add(std::string name);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& component) const {
        return find(typeid(component));
    }
    // Name of a registered type, for references to types registered later ("" if none).
    std::string nameOf(std::type_index type) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

  private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

// --- implementation

template <class T>
template <class E>
void Fields<T>::describeElement(FieldInfo& info) {
    info.kind = detail::FieldKindOf<E>::kind;
    using Target = typename detail::RefTarget<E>::type;
    if constexpr (!std::is_void_v<Target>) {
        info.accepts = [](const Component* c) {
            return c == nullptr || dynamic_cast<const Target*>(c) != nullptr;
        };
        info.refType = typeid(Target);
    }
}

template <class T>
template <class M>
Fields<T>& Fields<T>::add(std::string name, M T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    if constexpr (detail::IsVector<M>::value) {
        using E = typename detail::IsVector<M>::element;
        info.list = true;
        describeElement<E>(info);
        info.listSize = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
        info.listResize = [member](Component& c, std::size_t n) {
            (static_cast<T&>(c).*member).resize(n);
        };
        info.listElement = [member](Component& c, std::size_t i) -> void* {
            return &(static_cast<T&>(c).*member)[i];
        };
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    } else {
        describeElement<M>(info);
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    }
    type_.fields.push_back(std::move(info));
    return *this;
}

namespace detail {
template <class T>
concept Describable = requires(Fields<T>& f) {
    T::describe(f);
};
}  // namespace detail

template <class T>
const ComponentType& ComponentRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "registered types derive from sw::Component");
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = typeid(T);
    type->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        type->clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    type->hooks = hooksOf<T>();
    ComponentType& ref = *type;
    types_.push_back(std::move(type));
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    if constexpr (detail::Describable<T>) {
        Fields<T> fields(ref);
        T::describe(fields);
    }
    return ref;
}

}  // namespace sw
