/*
 * Looks up component types by registered name or C++ type, and their fields and operations by
 * name. ComponentRegistry::add() fills the two maps that the find() overloads read; both point at
 * entries owned by types_. A miss gives null, or an empty string from nameOf().
 */
#include "engine/core/registry.h"

namespace sw {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::AudioClip:
            return "audio clip";
        case FieldKind::Texture:
            return "texture";
        case FieldKind::Mesh:
            return "mesh";
        case FieldKind::Material:
            return "material";
        case FieldKind::Template:
            return "template";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn about an
    // unnamed new kind.
    return "?";
}

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    // The first of two equal names wins; adding a field later may invalidate the returned pointer.
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view operationName) const {
    for (const OperationInfo& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
    // Built on the first call, so static initialisers elsewhere can register types in any order.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    // The map's default hash takes no string_view, hence the copy.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
    const ComponentType* t = find(type);
    return t ? t->name : std::string();
}

}  // namespace sw
