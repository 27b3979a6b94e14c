#pragma once
// A checked scene or template, ready to build: objects in creation order (every parent
// before its children), their components and field values, with references already
// turned into object and component indices of the plan.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/registry.h"

namespace sw {

// A reference in a plan. While a file is being planned `pending` numbers its unresolved
// form; a finished plan only holds resolved or null references.
struct PlannedRef {
    std::int32_t object = -1;     // -1: null
    std::int32_t component = -1;  // index in that object's components; -1 for object references
    std::int32_t pending = -1;
};

// Asset and template names are stored as strings.
using PlannedValue =
    std::variant<int, float, bool, std::string, glm::vec2, glm::vec3, glm::vec4, PlannedRef>;

struct PlannedField {
    const FieldInfo* field = nullptr;
    std::vector<PlannedValue> values;  // one for a single field, the elements for a list
};

struct PlannedComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<PlannedField> fields;  // only those the file sets; the rest keep their defaults
};

struct PlannedObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::int32_t parent = -1;
    std::vector<PlannedComponent> components;
};

struct ScenePlan {
    std::vector<PlannedObject> objects;
    std::vector<std::int32_t> roots;
    // Templates named by template fields, so a scene load can have them ready.
    std::vector<std::string> templateNames;
};

}  // namespace sw
