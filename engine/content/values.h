#pragma once
// Field values from JSON: one decoder per field kind, giving a plan value, the written form
// of a reference still to resolve, or what is wrong ("expected vec3, got string").

#include <optional>
#include <string>

#include "engine/content/json_text.h"
#include "engine/content/plan.h"

namespace sw::content {

// A reference as written: {"id": ...} or {"path": ...}, with "component" and "index" for a
// component of the object.
struct WrittenRef {
    std::string id;
    std::string path;
    std::string component;
    int index = -1;  // -1: not given
};

struct Decoded {
    PlannedValue value;
    std::optional<WrittenRef> ref;  // a reference to resolve once the file's objects exist
    std::string error;
};

Decoded decodeValue(FieldKind kind, const Json& json);

// "int", "float", "string", "array", ... for messages.
std::string jsonKind(const Json& json);

// Whether a name can point into the content folder: relative, '/'-separated, no "." or
// ".." parts, letters, digits and " _-." only.
bool isContentPath(std::string_view path);

std::optional<glm::vec3> readVec3(const Json& json);
// [x, y, z] in degrees (the game's Euler order) or [w, x, y, z], a non-zero quaternion.
std::optional<glm::quat> readRotation(const Json& json);

}  // namespace sw::content
