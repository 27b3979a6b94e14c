/*
 * Checks single JSON values and turns them into typed plan values: numbers, vectors, rotations,
 * references and asset names. decodeValue() picks the decoder by field kind and returns either a
 * value or an error text that says what was expected and what was found. References are checked
 * for their written form only and handed on unresolved, since their targets are not known here.
 * The read functions give an empty optional instead, which leaves the message to the caller.
 */
#include "engine/content/values.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/content/problems.h"
#include "engine/math/math.h"

namespace sw::content {

namespace {

// Doubles below this round to the largest float; the shortest text of FLT_MAX reads back
// as a double just above it.
constexpr double kFloatLimit = FLT_MAX + 0x1p103;

// Accepts ints as well as floats.
std::optional<float> readFloat(const Json& json) {
    if (!json.is_number()) return std::nullopt;
    const double d = json.get<double>();
    // Written as a negated "less than" so that NaN fails too.
    if (!(std::fabs(d) < kFloatLimit)) return std::nullopt;
    // Values just past FLT_MAX pass the test above, and converting them unclamped would be
    // undefined. So 3.4028235e38 becomes FLT_MAX, while 3.5e38 has already been refused.
    return static_cast<float>(
        std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

template <int N>
std::optional<glm::vec<N, float>> readVector(const Json& json) {
    // The length must match exactly and one bad element refuses the whole array, so no vector
    // comes out half filled.
    if (!json.is_array() || json.size() != N) return std::nullopt;
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        const auto f = readFloat(json[static_cast<std::size_t>(i)]);
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    return v;
}

// For an array, the first element that is no usable number is named too: [1, "a", 2] gives "got an
// array of 3 with string at 1". If all are numbers, the length alone shows what is wrong.
std::string expected(std::string_view what, const Json& json) {
    std::string got = jsonKind(json);
    if (json.is_array())
        for (std::size_t i = 0; i < json.size(); ++i)
            if (!readFloat(json[i])) {
                got += fmt::format(" with {} at {}", jsonKind(json[i]), i);
                break;
            }
    return fmt::format("expected {}, got {}", what, got);
}

Decoded decodeRef(FieldKind kind, const Json& json) {
    Decoded d;
    d.value = PlannedRef{};
    // A null is a valid reference to nothing: the value stays an empty PlannedRef, and d.ref is
    // not set because there is nothing to resolve.
    if (json.is_null()) return d;
    const char* what = kind == FieldKind::Object
                           ? "an object reference ({\"id\": ...}, {\"path\": ...} or null)"
                           : "a component reference ({\"id\": ...}, {\"path\": ...} or null)";
    if (!json.is_object()) {
        d.error = expected(what, json);
        return d;
    }
    WrittenRef ref;
    // Unknown keys are errors, so a misspelt key is reported and not silently dropped.
    for (const auto& [key, value] : json.items()) {
        if (key == "id" || key == "path" || key == "component") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                d.error = fmt::format("reference key {}: expected a non-empty string, got {}",
                                      quote(key), jsonKind(value));
                return d;
            }
            (key == "id"     ? ref.id
             : key == "path" ? ref.path
                             : ref.component) = value.get<std::string>();
        } else if (key == "index") {
            // An unsigned number too large for int64 wraps to a negative one and is refused by the
            // first comparison. The range is settled before the value is narrowed to int below.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 1000) {
                d.error =
                    fmt::format("reference key 'index': expected an int from 0 to 1000, got {}",
                                jsonKind(value));
                return d;
            }
            ref.index = value.get<int>();
        } else {
            d.error = fmt::format("unknown reference key {}", quote(key));
            return d;
        }
    }
    // Equal means both missing or both given, so this one test refuses {} as well as {"id": "A",
    // "path": "B"}.
    if (ref.id.empty() == ref.path.empty()) {
        d.error = "a reference names its object by \"id\" or by \"path\", one of the two";
        return d;
    }
    // An index of 0 or more counts as written, so even "index": 0 is refused on an object
    // reference.
    if (kind == FieldKind::Object && (!ref.component.empty() || ref.index >= 0)) {
        d.error = "an object reference cannot name a component";
        return d;
    }
    if (ref.index >= 0 && ref.component.empty()) {
        d.error = "a reference with \"index\" needs \"component\"";
        return d;
    }
    // Set only once all checks have passed, so a refused reference leaves just its error.
    d.ref = std::move(ref);
    return d;
}

Decoded decodeAsset(FieldKind kind, const Json& json) {
    Decoded d;
    // No asset is the empty string in the plan but null in the file. A written "" is refused
    // below, which leaves one way to say none.
    d.value = std::string();
    if (json.is_null()) return d;
    if (!json.is_string()) {
        d.error = expected(fmt::format("{} name (a string or null)", fieldKindName(kind)), json);
        return d;
    }
    if (json.get_ref<const std::string&>().empty()) {
        d.error = fmt::format("empty {} name (use null for none)", fieldKindName(kind));
        return d;
    }
    // A template name becomes part of a file path, so it must have the form of one. Other asset
    // names are passed on as written.
    if (kind == FieldKind::Template && !isContentPath(json.get_ref<const std::string&>())) {
        d.error = fmt::format("bad template name {}", quote(json.get_ref<const std::string&>()));
        return d;
    }
    d.value = json.get<std::string>();
    return d;
}

}  // namespace

// Names the kind and not the value, so messages stay short however large the input is. Signed and
// unsigned numbers are both "int", a difference the file's writer cannot see.
std::string jsonKind(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "int";
        case Json::value_t::number_float:
            return "float";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return fmt::format("an array of {}", json.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Accepts relative paths with '/' between parts made of a small ASCII set. "ui/Main Menu" passes;
// "/a", "a//b" and "../a" fail on a part, and a backslash or colon fails on the character.
bool isContentPath(std::string_view path) {
    if (path.empty() || path.size() > 255) return false;
    std::size_t start = 0;
    // The bound includes the size so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses it. After a proper last part, start is one past
    // the size and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<glm::vec3> readVec3(const Json& json) {
    return readVector<3>(json);
}

// The number of elements picks the form: three are Euler angles, four a quaternion with w first.
std::optional<glm::quat> readRotation(const Json& json) {
    if (auto euler = readVector<3>(json)) return eulerToRotation(*euler);
    if (auto q = readVector<4>(json)) {
        const glm::quat r((*q)[0], (*q)[1], (*q)[2], (*q)[3]);
        const float length = glm::length(r);
        // A quaternion close to zero gives no direction to scale up, and a huge one can overflow
        // to an infinite length; both are refused. Others need not be of unit length: [2, 0, 0, 0]
        // becomes [1, 0, 0, 0].
        if (!(length > 1e-6f) || !std::isfinite(length)) return std::nullopt;
        return r / length;
    }
    return std::nullopt;
}

// Each kind sets a value or an error, with no conversion between kinds: 1 is no bool, and "5" is
// no int.
Decoded decodeValue(FieldKind kind, const Json& json) {
    Decoded d;
    switch (kind) {
        case FieldKind::Int:
            // A whole number written as 1.0 is a float to the parser and is refused here.
            if (json.is_number_integer()) {
                // Unsigned numbers need their own test: 18446744073709551615 read as int64 would
                // be -1 and pass the signed range.
                const bool fits = json.is_number_unsigned()
                                      ? json.get<std::uint64_t>() <= INT_MAX
                                      : json.get<std::int64_t>() >= INT_MIN &&
                                            json.get<std::int64_t>() <= INT_MAX;
                if (fits)
                    d.value = json.get<int>();
                else
                    d.error = "int out of range";
            } else {
                d.error = expected("int", json);
            }
            return d;
        case FieldKind::Float:
            // An out-of-range number such as 1e39 gets its own message, as "expected float, got
            // float" would not help.
            if (auto f = readFloat(json))
                d.value = *f;
            else
                d.error = json.is_number() ? "float out of range" : expected("float", json);
            return d;
        case FieldKind::Bool:
            if (json.is_boolean())
                d.value = json.get<bool>();
            else
                d.error = expected("bool", json);
            return d;
        case FieldKind::String:
            if (json.is_string())
                d.value = json.get<std::string>();
            else
                d.error = expected("string", json);
            return d;
        case FieldKind::Vec2:
            if (auto v = readVector<2>(json))
                d.value = *v;
            else
                d.error = expected("vec2 (an array of 2 numbers)", json);
            return d;
        case FieldKind::Vec3:
            if (auto v = readVector<3>(json))
                d.value = *v;
            else
                d.error = expected("vec3 (an array of 3 numbers)", json);
            return d;
        case FieldKind::Color:
            // Four numbers are tried first; three get an alpha of 1, so [1, 0.5, 0] becomes (1,
            // 0.5, 0, 1).
            if (auto v = readVector<4>(json))
                d.value = *v;
            else if (auto rgb = readVector<3>(json))
                d.value = glm::vec4(*rgb, 1.0f);
            else
                d.error = expected("colour (an array of 3 or 4 numbers)", json);
            return d;
        case FieldKind::Object:
        case FieldKind::Component:
            return decodeRef(kind, json);
        case FieldKind::AudioClip:
        case FieldKind::Texture:
        case FieldKind::Mesh:
        case FieldKind::Material:
        case FieldKind::Template:
            return decodeAsset(kind, json);
    }
    // Reached only by a kind that has no case above. Without a default label, compilers can warn
    // when a new kind is added and not handled.
    d.error = "field of unknown kind";
    return d;
}

}  // namespace sw::content
