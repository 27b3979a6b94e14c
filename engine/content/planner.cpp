/*
 * Turns scene and template JSON into build plans, carrying on past a bad entry so that one run can
 * report several problems. planScene and planTemplate start the work; planFile reads one file,
 * fills a Unit through planUnit and caches the outcome in done_, and includes and template
 * placements come back into planFile and are then copied into the outer unit. During that walk
 * objects are only appended, so a parent has a lower index than its children and indices stay
 * valid. References wait in the unit's pending list until resolve runs after the walk. Only with
 * an empty problem list does finish renumber the outermost plan depth-first.
 */
#include "engine/content/planner.h"

#include <fmt/format.h>

#include <algorithm>

namespace sw::content {

namespace {

// The names along a path, or nothing if some name is empty ("", "a//b", "a/").
std::vector<std::string_view> splitPath(std::string_view path) {
    // The parts are views into path, so its text must outlive them. A good path has at least one
    // part, which lets callers take an empty vector as the sign of a bad one.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        // Tested before the end-of-path return so that a trailing slash is caught: for "a/" the
        // second turn starts at 2, finds no slash and pushes an empty view.
        if (parts.back().empty()) return {};
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// Calls f with the holder's index, the component, the field and the reference itself, which f may
// rewrite in place. f must not add objects, components, fields or values, since the loops hold
// references into those vectors.
template <class F>
void forEachRef(std::vector<PlannedObject>& objects, F&& f) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (PlannedComponent& c : objects[i].components)
            for (PlannedField& field : c.fields)
                for (PlannedValue& v : field.values)
                    if (auto* r = std::get_if<PlannedRef>(&v)) f(i, c, field, *r);
}

}  // namespace

// [SECTION] Files

std::shared_ptr<ScenePlan> Planner::planScene(const std::string& file,
                                              const std::string_view* text) {
    // The count covers the whole problem list, not just what this call added, so an earlier
    // problem still in it also withholds the plan.
    const auto plan = planFile(file, Kind::Scene, text);
    return plan && problems_.count() == 0 ? finish(*plan) : nullptr;
}

// Plans a template as the outermost file. The name is checked before it is made into a file name,
// and both checks are needed here because planPlacement, which does the same for nested templates,
// is not on this route.
std::shared_ptr<ScenePlan> Planner::planTemplate(const std::string& name) {
    if (!isContentPath(name)) {
        problems_.add(fmt::format("{}: bad template name", quote(name)));
        return nullptr;
    }
    const std::string file = templateFile(name);
    if (!folder_.hasTemplate(name)) {
        problems_.add(fmt::format("no template {} in resources/", quote(name)));
        return nullptr;
    }
    const auto plan = planFile(file, Kind::Template, nullptr);
    return plan && problems_.count() == 0 ? finish(*plan) : nullptr;
}

// Gives the plan of one file in its own numbering, or null if it failed. The result is shared and
// const because later placements of the same template copy from it.
std::shared_ptr<const ScenePlan> Planner::planFile(const std::string& file, Kind kind,
                                                   const std::string_view* text) {
    // A file is planned once, however often it is placed. A null entry marks one that failed: its
    // problems are already listed, so a second use gets null without repeating them.
    if (auto it = done_.find(file); it != done_.end()) return it->second;
    const ContentLimits& limits = folder_.limits();
    JsonText doc = text ? parseJsonText(*text, file, limits)
                        : readJsonFile(folder_.root() / file, file, limits);
    if (!doc.error.empty()) {
        problems_.add(std::move(doc.error));
        done_[file] = nullptr;
        return nullptr;
    }
    // Problems that nested files add while this one is being planned raise the count too, so their
    // failure also fails this file.
    const std::size_t before = problems_.count();
    // The unit lives for this one file. Its ids and pending references are not moved into the
    // plan, so an id given in a template or an included file cannot be used from outside it.
    Unit u;
    u.file = file;
    // The file is on the stack exactly while its contents are planned. canEnter relies on that to
    // tell a cycle from a harmless second use of a file that is already finished.
    stack_.push_back(file);
    planUnit(u, doc.value, kind);
    stack_.pop_back();
    if (problems_.count() != before) {
        done_[file] = nullptr;
        return nullptr;
    }
    auto plan = std::make_shared<ScenePlan>();
    plan->objects = std::move(u.objects);
    plan->roots = std::move(u.roots);
    plan->templateNames = std::move(u.templateNames);
    done_[file] = plan;
    return plan;
}

void Planner::planUnit(Unit& u, const Json& doc, Kind kind) {
    if (!doc.is_object()) {
        problem(u, "", "", "", "",
                fmt::format("expected a JSON object at the top, got {}", jsonKind(doc)));
        return;
    }
    if (kind == Kind::Scene) {
        // nlohmann::json keeps object keys sorted, so "include" is visited before "objects"
        // whatever their order in the file, and the roots of included files come before the
        // scene's own.
        for (const auto& [key, value] : doc.items()) {
            if (key == "include") {
                if (!value.is_array()) {
                    problem(
                        u, "", "", key, "",
                        fmt::format("expected an array of file paths, got {}", jsonKind(value)));
                    continue;
                }
                for (const Json& path : value) planInclude(u, path);
            } else if (key == "objects") {
                if (!value.is_array()) {
                    problem(u, "", "", key, "",
                            fmt::format("expected an array of objects, got {}", jsonKind(value)));
                    continue;
                }
                for (const Json& entry : value) planEntry(u, entry, -1);
            } else {
                problem(u, "", "", key, "",
                        "unknown key (a scene has \"include\" and \"objects\")");
            }
        }
    } else {
        // Stray keys are reported in a pass of their own, so a misspelt "object" gives both the
        // unknown key and the missing one.
        for (const auto& [key, value] : doc.items())
            if (key != "object")
                problem(u, "", "", key, "", "unknown key (a template has one \"object\")");
        const auto it = doc.find("object");
        if (it == doc.end())
            problem(u, "", "", "object", "", "missing: a template is one object tree");
        else if (!it->is_object())
            problem(u, "", "", "object", "",
                    fmt::format("expected an object, got {}", jsonKind(*it)));
        else
            planEntry(u, *it, -1);
    }
    // Runs after all entries so that a reference can point to an object further down the file, and
    // so that paths are matched against the final names. It runs even if entries had problems,
    // which lets one pass report bad references as well.
    resolve(u);
    checkDepth(u);
}

// Must be asked before planFile is called for a nested file, since planFile itself has no guard
// against endless recursion. `what` is only the word for the message.
bool Planner::canEnter(const Unit& u, std::string_view object, std::string_view key,
                       const std::string& file, const char* what) {
    // The cycle test comes first, so a loop is reported as a loop and not as too much nesting.
    if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
        problem(u, object, "", key, "", fmt::format("cyclic {}: {}", what, cycleText(file)));
        return false;
    }
    // The stack already holds the current file, so with a limit of 3 a third file can be open but
    // may not enter a fourth.
    if (stack_.size() >= static_cast<std::size_t>(folder_.limits().maxFileNesting)) {
        problem(u, object, "", key, "",
                fmt::format("includes and templates nested more than {} files deep",
                            folder_.limits().maxFileNesting));
        return false;
    }
    return true;
}

void Planner::planInclude(Unit& u, const Json& value) {
    if (!value.is_string() || !isContentPath(value.get_ref<const std::string&>())) {
        problem(u, "", "", "include", "",
                value.is_string()
                    ? fmt::format("bad file path {}", quote(value.get_ref<const std::string&>()))
                    : fmt::format("expected a file path, got {}", jsonKind(value)));
        return;
    }
    const std::string& file = value.get_ref<const std::string&>();
    if (!canEnter(u, "", "include", file, "include")) return;
    std::error_code ec;
    // With the error code given, a path that cannot be examined yields false instead of throwing,
    // and is reported as having no file.
    if (!std::filesystem::is_regular_file(folder_.root() / file, ec)) {
        problem(u, "", "", "include", "", fmt::format("no file {}", quote(file)));
        return;
    }
    const auto plan = planFile(file, Kind::Scene, nullptr);
    if (!plan) return;
    const std::int32_t offset = copyPlan(u, *plan, -1);
    if (offset < 0) return;
    // copyPlan leaves the root list alone, so the included roots are added here in the included
    // file's order. With 4 objects already in the unit, its root 0 becomes 4.
    for (std::int32_t r : plan->roots) u.roots.push_back(offset + r);
}

// [SECTION] Objects

bool Planner::roomFor(Unit& u, std::size_t more) {
    // Counts the objects of this unit, copies included, plus those about to be added. Copies ask
    // for their whole size at once, so a refused one leaves nothing half copied.
    const std::size_t max = folder_.limits().maxObjects;
    if (u.objects.size() + more <= max) return true;
    // The flag belongs to the planner, not to the unit, so the limit is reported once and later
    // refusals are silent.
    if (!tooMany_) {
        tooMany_ = true;
        problem(u, "", "", "", "",
                fmt::format("more than {} objects (templates and includes counted)", max));
    }
    return false;
}

// Appends an empty object and returns its index, or -1 when there is no room. Growing the vector
// can move the objects, so callers must hold indices, not references, across this call.
std::int32_t Planner::addObject(Unit& u, std::int32_t parent) {
    if (!roomFor(u, 1)) return -1;
    const auto index = static_cast<std::int32_t>(u.objects.size());
    u.objects.emplace_back().parent = parent;
    if (parent < 0) u.roots.push_back(index);
    return index;
}

// Appends a finished plan's objects below `parent`, or with no parent if it is -1, and returns the
// index where the copy starts, or -1 if it does not fit. For a parentless copy the caller must add
// the roots to u.roots, or findPath and finish would not reach it.
std::int32_t Planner::copyPlan(Unit& u, const ScenePlan& plan, std::int32_t parent) {
    if (!roomFor(u, plan.objects.size())) return -1;
    const auto offset = static_cast<std::int32_t>(u.objects.size());
    for (const PlannedObject& o : plan.objects) {
        PlannedObject& copy = u.objects.emplace_back(o);
        // Indices inside the copy shift by the offset: with 5 objects in the unit, parent 0
        // becomes 5 and a reference to object 2 becomes 7. Only the plan's own roots take the new
        // parent.
        copy.parent = o.parent < 0 ? parent : o.parent + offset;
        for (PlannedComponent& c : copy.components)
            for (PlannedField& f : c.fields)
                for (PlannedValue& v : f.values)
                    if (auto* r = std::get_if<PlannedRef>(&v); r && r->object >= 0)
                        r->object += offset;
    }
    // Names are carried along even if an override later replaces the value that brought them, so
    // the list can hold more than the final fields use.
    u.templateNames.insert(u.templateNames.end(), plan.templateNames.begin(),
                           plan.templateNames.end());
    return offset;
}

// Plans one entry of "objects" or "children" with everything below it, and returns its index or
// -1. An entry with "template" goes to planPlacement, where "name" is optional; a plain object
// must have one, though it may be an empty string.
std::int32_t Planner::planEntry(Unit& u, const Json& entry, std::int32_t parent) {
    const std::string parentPath = parent >= 0 ? objectPath(u, parent) : std::string();
    const char* listKey = parent >= 0 ? "children" : "objects";
    if (!entry.is_object()) {
        problem(u, parentPath, "", listKey, "",
                fmt::format("expected an object entry, got {}", jsonKind(entry)));
        return -1;
    }
    if (entry.contains("template")) return planPlacement(u, entry, parent);
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) {
        problem(u, parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)", "", "name", "",
                name == entry.end() ? "missing"
                                    : fmt::format("expected string, got {}", jsonKind(*name)));
        return -1;
    }
    // The object is added before its keys are read because its components and children are
    // attached by this index.
    const std::int32_t index = addObject(u, parent);
    if (index < 0) return -1;
    applyObjectKeys(u, index, entry, Entry::Plain);
    return index;
}

std::int32_t Planner::planPlacement(Unit& u, const Json& entry, std::int32_t parent) {
    // The key must exist, which planEntry has checked: operator[] on a const JSON object does not
    // insert a missing key.
    const Json& nameJson = entry["template"];
    // Names the placement in messages before any object exists for it: the entry's own name if it
    // has one, else the template's name, below the parent's path.
    const auto label = [&] {
        std::string l = parent >= 0 ? objectPath(u, parent) + "/" : std::string();
        const auto n = entry.find("name");
        return l + (n != entry.end() && n->is_string() ? n->get<std::string>()
                    : nameJson.is_string()             ? nameJson.get<std::string>()
                                                       : std::string("(unnamed)"));
    }();
    if (!nameJson.is_string() || !isContentPath(nameJson.get_ref<const std::string&>())) {
        problem(
            u, label, "", "template", "",
            nameJson.is_string()
                ? fmt::format("bad template name {}", quote(nameJson.get_ref<const std::string&>()))
                : fmt::format("expected a template name, got {}", jsonKind(nameJson)));
        return -1;
    }
    const std::string& name = nameJson.get_ref<const std::string&>();
    if (!folder_.hasTemplate(name)) {
        problem(u, label, "", "template", "",
                fmt::format("no template {} in resources/", quote(name)));
        return -1;
    }
    const std::string file = templateFile(name);
    if (!canEnter(u, label, "template", file, "template")) return -1;
    const auto plan = planFile(file, Kind::Template, nullptr);
    if (!plan) return -1;
    const std::int32_t offset = copyPlan(u, *plan, parent);
    if (offset < 0) return -1;
    const std::int32_t root = offset + plan->roots.front();
    // Taken right after the copy, so the copy's objects lie below `end` and findInCopy never sees
    // children added later by this entry.
    const auto end = static_cast<std::int32_t>(u.objects.size());
    if (parent < 0) u.roots.push_back(root);

    // Find every override's object before anything renames or adds to the copy.
    const std::string rootPath = objectPath(u, root);
    // Holds indices and pointers into the JSON document. Both survive the changes below: objects
    // are only appended, and planFile keeps the document alive until the unit is planned.
    std::vector<std::pair<std::int32_t, const Json*>> overrides;
    if (const auto it = entry.find("overrides"); it != entry.end()) {
        if (!it->is_object()) {
            problem(
                u, rootPath, "", "overrides", "",
                fmt::format("expected an object of paths in the template, got {}", jsonKind(*it)));
        } else {
            for (const auto& [path, value] : it->items()) {
                std::string error;
                // Paths are matched against the template's own names. If the entry adds a child
                // "Lamp" beside none in the template, an override of "Lamp" is still an error, as
                // the child is not there yet.
                const std::int32_t target = findInCopy(u, root, end, path, error);
                if (target < 0) {
                    problem(u, rootPath, "", "overrides", "",
                            fmt::format("{} in template {}", error, quote(name)));
                } else if (!value.is_object()) {
                    problem(u, rootPath, "", "overrides", "",
                            fmt::format("override of {}: expected an object, got {}", quote(path),
                                        jsonKind(value)));
                } else {
                    overrides.emplace_back(target, &value);
                }
            }
        }
    }
    // The placement's own keys go to the root, which no override path can name, since an empty
    // path is refused. The overrides follow, each applied to its stored index.
    applyObjectKeys(u, root, entry, Entry::Placement);
    for (const auto& [target, value] : overrides)
        applyObjectKeys(u, target, *value, Entry::Override);
    return root;
}

// Writes the keys of an entry onto an existing object. Keys not given leave their values alone:
// the template's for a copied object, the defaults for a plain one.
void Planner::applyObjectKeys(Unit& u, std::int32_t index, const Json& entry, Entry kind) {
    // The name goes first, outside the sorted key loop, so that messages about "active" or
    // "children" already show the new name in the path.
    if (const auto it = entry.find("name"); it != entry.end()) {
        if (it->is_string())
            u.objects[static_cast<std::size_t>(index)].name = it->get<std::string>();
        else
            problem(u, objectPath(u, index), "", "name", "",
                    fmt::format("expected string, got {}", jsonKind(*it)));
    }
    const std::string path = objectPath(u, index);
    auto bad = [&](std::string_view key, std::string_view what, const Json& value) {
        problem(u, path, "", key, "", fmt::format("expected {}, got {}", what, jsonKind(value)));
    };
    for (const auto& [key, value] : entry.items()) {
        // Fetched again on each turn because planning "children" can grow u.objects and move every
        // object in it.
        PlannedObject& o = u.objects[static_cast<std::size_t>(index)];
        // "template" and "overrides" are skipped only for a placement. In an override entry they
        // fall through to the unknown-key problem, so an override cannot turn an object into a
        // placement.
        if (key == "name" ||
            (kind == Entry::Placement && (key == "template" || key == "overrides")))
            continue;
        if (key == "id") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                // An id is registered for this file only, and the first holder keeps it: emplace
                // leaves the map unchanged on a duplicate, so `it` gives the earlier object for
                // the message.
                bad(key, "a non-empty string", value);
            } else if (const auto [it, added] = u.ids.emplace(value.get<std::string>(), index);
                       !added) {
                problem(u, path, "", key, "",
                        fmt::format("duplicate id {} (also object {})", quote(it->first),
                                    quote(objectPath(u, it->second))));
            }
        } else if (key == "tag") {
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                o.tag = value.get<std::string>();
            else
                bad(key, "a non-empty string", value);
        } else if (key == "layer") {
            // A number written as 3.0 is a float to the parser and is refused here, while 40
            // passes this test and fails the range below.
            if (!value.is_number_integer())
                bad(key, "an int from 0 to 31", value);
            else if (value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31)
                problem(u, path, "", key, "",
                        fmt::format("{} is not a layer (0 to 31)", value.dump()));
            else
                o.layer = value.get<int>();
        } else if (key == "active") {
            if (value.is_boolean())
                o.active = value.get<bool>();
            else
                bad(key, "bool", value);
        } else if (key == "position" || key == "scale") {
            if (const auto v = readVec3(value))
                (key == "position" ? o.position : o.scale) = *v;
            else
                bad(key, "vec3 (an array of 3 numbers)", value);
        } else if (key == "rotation") {
            if (const auto q = readRotation(value))
                o.rotation = *q;
            else
                bad(key, "[x, y, z] in degrees or a non-zero quaternion [w, x, y, z]", value);
        } else if (key == "components") {
            if (!value.is_array()) {
                bad(key, "an array of components", value);
                continue;
            }
            // Entries for a plain object always add a component, so two of the same type give two
            // components. On a copied object they may change one that is already there.
            for (const Json& c : value) planComponent(u, index, c, kind != Entry::Plain);
        } else if (key == "children") {
            if (!value.is_array()) {
                bad(key, "an array of objects", value);
                continue;
            }
            // Children given on a placement or an override are appended to the unit and join the
            // children the template already has; none are replaced.
            for (const Json& c : value) planEntry(u, c, index);
        } else {
            problem(u, path, "", key, "", "unknown key");
        }
    }
}

// [SECTION] Components and fields

void Planner::planComponent(Unit& u, std::int32_t index, const Json& entry, bool matchExisting) {
    const std::string path = objectPath(u, index);
    if (!entry.is_object()) {
        problem(
            u, path, "", "components", "",
            fmt::format("expected a component entry {{\"type\": ...}}, got {}", jsonKind(entry)));
        return;
    }
    const auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        problem(u, path, "", "components", "",
                "a component entry needs \"type\", the component's name");
        return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = folder_.registry().find(typeName);
    if (!type) {
        problem(u, path, typeName, "", "", "unknown component");
        return;
    }
    // On a template's object an entry changes the index-th component of its type, or adds one.
    std::size_t slot = SIZE_MAX;
    const auto indexIt = entry.find("index");
    if (indexIt != entry.end()) {
        if (!matchExisting) {
            problem(u, path, typeName, "index", "",
                    "unknown key (\"index\" picks a component of a template's object)");
            return;
        }
        if (!indexIt->is_number_integer() || indexIt->get<std::int64_t>() < 0) {
            problem(u, path, typeName, "index", "",
                    fmt::format("expected an int from 0, got {}", jsonKind(*indexIt)));
            return;
        }
    }
    if (matchExisting) {
        // Without "index" the first component of the type is meant, so the entry changes it if it
        // exists and adds one otherwise. An explicit index must exist.
        const auto want = indexIt != entry.end() ? indexIt->get<std::uint64_t>() : 0u;
        std::uint64_t seen = 0;
        const auto& components = u.objects[static_cast<std::size_t>(index)].components;
        // The counter moves only on components of the wanted type. With types X, Y, X and index 1,
        // the first X raises it to 1, Y is passed over and the last X matches, giving slot 2.
        // Components added by earlier entries count too.
        for (std::size_t k = 0; k < components.size() && slot == SIZE_MAX; ++k)
            if (components[k].type == type && seen++ == want) slot = k;
        if (slot == SIZE_MAX && indexIt != entry.end()) {
            problem(
                u, path, typeName, "index", "",
                fmt::format("the template's object has no {} number {}", quote(typeName), want));
            return;
        }
    }
    if (slot == SIZE_MAX) {
        auto& components = u.objects[static_cast<std::size_t>(index)].components;
        slot = components.size();
        components.emplace_back().type = type;
    }
    // By now the slot is valid and stays so, as nothing in this loop adds components or objects.
    for (const auto& [key, value] : entry.items()) {
        if (key == "type" || key == "index") continue;
        if (key == "enabled") {
            if (value.is_boolean())
                u.objects[static_cast<std::size_t>(index)].components[slot].enabled =
                    value.get<bool>();
            else
                problem(u, path, typeName, key, "",
                        fmt::format("expected bool, got {}", jsonKind(value)));
        } else if (key == "fields") {
            if (!value.is_object()) {
                problem(u, path, typeName, key, "",
                        fmt::format("expected an object of fields, got {}", jsonKind(value)));
                continue;
            }
            for (const auto& [fieldName, fieldValue] : value.items()) {
                const FieldInfo* info = type->field(fieldName);
                if (!info)
                    problem(u, path, typeName, "", fieldName, "unknown field");
                else
                    planField(u, index, slot, *info, fieldValue);
            }
        } else {
            problem(u, path, typeName, key, "",
                    "unknown key (a component entry has \"type\", \"enabled\" and \"fields\")");
        }
    }
}

// Decodes into a local field and stores it only when the whole value is good, so a bad list never
// leaves part of itself in the plan.
void Planner::planField(Unit& u, std::int32_t index, std::size_t component, const FieldInfo& info,
                        const Json& value) {
    PlannedField field{&info, {}};
    std::string error;
    if (info.list) {
        if (!value.is_array()) {
            error = fmt::format("expected a list of {} (an array), got {}",
                                fieldKindName(info.kind), jsonKind(value));
        } else {
            field.values.reserve(value.size());
            // Stops at the first bad element. References decoded before it stay in the pending
            // list, but no planned value points to them, so resolve never looks at them.
            for (std::size_t i = 0; i < value.size() && error.empty(); ++i) {
                PlannedValue v;
                if (decodeInto(u, info, static_cast<int>(i), value[i], v, error))
                    field.values.push_back(std::move(v));
                else
                    error = fmt::format("element {}: {}", i, error);
            }
        }
    } else {
        PlannedValue v;
        if (decodeInto(u, info, -1, value, v, error)) field.values.push_back(std::move(v));
    }
    PlannedComponent& c = u.objects[static_cast<std::size_t>(index)].components[component];
    if (!error.empty()) {
        problem(u, objectPath(u, index), c.type->name, "", info.name, error);
        return;
    }
    // A field set earlier, usually by the template, is replaced as a whole. A template's list of 3
    // values overridden with a list of 1 ends up with 1; elements are not merged.
    const auto same = std::find_if(c.fields.begin(), c.fields.end(),
                                   [&](const PlannedField& f) { return f.field == &info; });
    if (same != c.fields.end())
        *same = std::move(field);
    else
        c.fields.push_back(std::move(field));
}

// Turns one JSON value into a planned value, or sets `error` and returns false. `element` is the
// position in a list, or -1 for a single field, and is kept for the message if a reference fails
// later.
bool Planner::decodeInto(Unit& u, const FieldInfo& info, int element, const Json& json,
                         PlannedValue& out, std::string& error) {
    Decoded d = decodeValue(info.kind, json);
    if (!d.error.empty()) {
        error = std::move(d.error);
        return false;
    }
    if (d.ref) {
        // The target may not exist yet, so the value stores its position in u.pending: the first
        // reference of a file gets 0. resolve swaps it for real indices.
        u.pending.push_back(Pending{std::move(*d.ref), &info, element});
        out = PlannedRef{-1, -1, static_cast<std::int32_t>(u.pending.size() - 1)};
        return true;
    }
    if (info.kind == FieldKind::Template) {
        const auto& name = std::get<std::string>(d.value);
        // An empty name is accepted as it is, with no lookup and no entry in the name list.
        if (!name.empty()) {
            if (!folder_.hasTemplate(name)) {
                error = fmt::format("no template {} in resources/", quote(name));
                return false;
            }
            // Only the name is noted and the template is not planned here. A field may therefore
            // name a template that is still on the stack without this being a cycle.
            u.templateNames.push_back(name);
        }
    }
    out = std::move(d.value);
    return true;
}

// [SECTION] References

void Planner::resolve(Unit& u) {
    if (u.pending.empty()) return;
    // Built once for the whole unit, so that each path lookup can step from an object to its
    // children without a scan over all objects.
    std::vector<std::vector<std::int32_t>> children(u.objects.size());
    for (std::size_t i = 0; i < u.objects.size(); ++i)
        if (u.objects[i].parent >= 0)
            children[static_cast<std::size_t>(u.objects[i].parent)].push_back(
                static_cast<std::int32_t>(i));
    forEachRef(u.objects,
               [&](std::size_t holder, PlannedComponent& c, PlannedField& f, PlannedRef& r) {
                   // References copied from nested plans are already settled and have -1 here.
                   // Those still pending index this unit's own list.
                   if (r.pending < 0) return;
                   const Pending& p = u.pending[static_cast<std::size_t>(r.pending)];
                   std::string error;
                   PlannedRef resolved;
                   if (!resolveRef(u, children, p, resolved, error)) {
                       if (p.element >= 0) error = fmt::format("element {}: {}", p.element, error);
                       problem(u, objectPath(u, static_cast<std::int32_t>(holder)), c.type->name,
                               "", f.field->name, error);
                   }
                   // Also done on failure, where `resolved` is still the null reference, so no
                   // pending number is left behind.
                   r = resolved;
               });
}

// Finds the target object first, by id if the reference has one and by path otherwise, and then,
// unless the field takes an object, the component on it.
bool Planner::resolveRef(Unit& u, const std::vector<std::vector<std::int32_t>>& children,
                         const Pending& p, PlannedRef& out, std::string& error) {
    std::int32_t target = -1;
    if (!p.ref.id.empty()) {
        const auto it = u.ids.find(p.ref.id);
        if (it == u.ids.end()) {
            error = fmt::format("no object with id {} in this file", quote(p.ref.id));
            return false;
        }
        target = it->second;
    } else {
        target = findPath(u, children, p.ref.path, error);
        if (target < 0) return false;
    }
    if (p.field->kind == FieldKind::Object) {
        out = PlannedRef{target, -1, -1};
        return true;
    }
    const auto& components = u.objects[static_cast<std::size_t>(target)].components;
    const ComponentRegistry& registry = folder_.registry();
    std::string wanted = registry.nameOf(p.field->refType);
    // Stands in for a type the registry has no name for, so that the messages still read as
    // sentences.
    if (wanted.empty()) wanted = "matching";
    if (!p.ref.component.empty()) {
        const ComponentType* type = registry.find(p.ref.component);
        if (!type) {
            error = fmt::format("unknown component {} in the reference", quote(p.ref.component));
            return false;
        }
        // Checked before the search, so a component of the wrong type is reported as such even
        // when the object has one.
        if (!folder_.accepts(*p.field, *type)) {
            error = fmt::format("the field takes a {}, not a {}", wanted, type->name);
            return false;
        }
        // A negative index counts as 0, the first component of the named type. Here the type must
        // be exactly the named one, whereas the loop below takes whatever the field accepts.
        const int want = std::max(p.ref.index, 0);
        int seen = 0;
        for (std::size_t k = 0; k < components.size(); ++k)
            if (components[k].type == type && seen++ == want) {
                out = PlannedRef{target, static_cast<std::int32_t>(k), -1};
                return true;
            }
        error = p.ref.index > 0 ? fmt::format("object {} has no {} number {}",
                                              quote(objectPath(u, target)), type->name, p.ref.index)
                                : fmt::format("object {} has no {} component",
                                              quote(objectPath(u, target)), type->name);
        return false;
    }
    // With no component named, the first acceptable one in component order wins; further matches
    // are not treated as ambiguous.
    for (std::size_t k = 0; k < components.size(); ++k)
        if (folder_.accepts(*p.field, *components[k].type)) {
            out = PlannedRef{target, static_cast<std::int32_t>(k), -1};
            return true;
        }
    error = fmt::format("object {} has no {} component", quote(objectPath(u, target)), wanted);
    return false;
}

// Walks down from the roots of the unit, so the first name is that of a root object, unlike in
// findInCopy. "A/B" looks for A among the roots, then for B among the children of A. Copied
// objects can be found this way too.
std::int32_t Planner::findPath(const Unit& u,
                               const std::vector<std::vector<std::int32_t>>& children,
                               std::string_view path, std::string& error) const {
    const std::vector<std::int32_t>* level = &u.roots;
    std::int32_t found = -1;
    const auto parts = splitPath(path);
    // With no parts the loop is skipped and `found` is still -1, so the error set here goes back
    // with a failure.
    if (parts.empty()) error = fmt::format("bad path {}: a name in it is empty", quote(path));
    for (std::string_view part : parts) {
        std::int32_t match = -1;
        for (std::int32_t i : *level) {
            if (u.objects[static_cast<std::size_t>(i)].name != part) continue;
            // The whole level is searched before going deeper, so two siblings of the same name
            // are an error even if only one of them has the rest of the path.
            if (match >= 0) {
                error = fmt::format("path {} is ambiguous: more than one object there is named {}",
                                    quote(path), quote(part));
                return -1;
            }
            match = i;
        }
        if (match < 0) {
            error = fmt::format("no object at path {}", quote(path));
            return -1;
        }
        found = match;
        level = &children[static_cast<std::size_t>(match)];
    }
    return found;
}

// Follows a path below the root of a fresh copy; the root's own name is not part of it. It scans
// the index range because the child lists of resolve do not exist yet during the walk.
std::int32_t Planner::findInCopy(const Unit& u, std::int32_t root, std::int32_t end,
                                 std::string_view path, std::string& error) const {
    std::int32_t at = root;
    const auto parts = splitPath(path);
    if (parts.empty()) {
        error = fmt::format("bad path {}: a name in it is empty", quote(path));
        return -1;
    }
    for (std::string_view part : parts) {
        std::int32_t match = -1;
        // Starting after `at` is enough, because children come after their parent.
        for (std::int32_t i = at + 1; i < end; ++i) {
            const PlannedObject& o = u.objects[static_cast<std::size_t>(i)];
            if (o.parent != at || o.name != part) continue;
            if (match >= 0) {
                error = fmt::format("path {} is ambiguous: more than one object there is named {}",
                                    quote(path), quote(part));
                return -1;
            }
            match = i;
        }
        if (match < 0) {
            error = fmt::format("no object at path {}", quote(path));
            return -1;
        }
        at = match;
    }
    return at;
}

// [SECTION] Checks and helpers

void Planner::checkDepth(Unit& u) {
    const int max = folder_.limits().maxHierarchyDepth;
    // Roots have depth 1. One forward pass is enough, since a parent's depth is set before its
    // children are reached.
    std::vector<int> depth(u.objects.size(), 1);
    for (std::size_t i = 0; i < u.objects.size(); ++i) {
        const std::int32_t p = u.objects[i].parent;
        if (p >= 0) depth[i] = depth[static_cast<std::size_t>(p)] + 1;
        if (depth[i] > max) {
            problem(u, objectPath(u, static_cast<std::int32_t>(i)), "", "", "",
                    fmt::format("objects nested more than {} levels deep", max));
            // One report is enough: everything below this object would break the same limit.
            return;
        }
    }
}

// Shows only the loop itself: with a, b, c on the stack and b entered again, the text is "b -> c
// -> b".
std::string Planner::cycleText(const std::string& closing) const {
    std::string text;
    for (auto it = std::find(stack_.begin(), stack_.end(), closing); it != stack_.end(); ++it)
        text += *it + " -> ";
    return text + closing;
}

// Joins the names from the root down, such as "World/Lamp". It reads current names, so the text
// changes when an object is renamed, and an index of -1 gives an empty string.
std::string Planner::objectPath(const Unit& u, std::int32_t index) const {
    std::vector<std::string_view> names;
    for (std::int32_t i = index; i >= 0; i = u.objects[static_cast<std::size_t>(i)].parent)
        names.push_back(u.objects[static_cast<std::size_t>(i)].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += it->empty() ? "(unnamed)" : *it;
    }
    return path;
}

void Planner::problem(const Unit& u, std::string_view object, std::string_view component,
                      std::string_view key, std::string_view field, std::string_view what) {
    // The file named is the one being planned, even if the object was copied from a template.
    problems_.add(Where{u.file, object, component, key, field}, what);
}

// Builds a renumbered copy for the caller. The unit plan is left unchanged because it stays in the
// cache for later use.
std::shared_ptr<ScenePlan> Planner::finish(const ScenePlan& unitPlan) {
    // Creation order becomes depth-first file order, the order a dump writes back.
    const std::size_t n = unitPlan.objects.size();
    std::vector<std::vector<std::int32_t>> children(n);
    for (std::size_t i = 0; i < n; ++i)
        if (unitPlan.objects[i].parent >= 0)
            children[static_cast<std::size_t>(unitPlan.objects[i].parent)].push_back(
                static_cast<std::int32_t>(i));
    std::vector<std::int32_t> order, newIndex(n, -1);
    order.reserve(n);
    // The stack is filled in reverse so that the first root or child is popped first. Say P(0) has
    // children Q(1) and R(2), and an override gave Q the child S(3): the order is 0, 1, 3, 2, so S
    // becomes 2 and R becomes 3.
    std::vector<std::int32_t> todo(unitPlan.roots.rbegin(), unitPlan.roots.rend());
    while (!todo.empty()) {
        const std::int32_t i = todo.back();
        todo.pop_back();
        newIndex[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(order.size());
        order.push_back(i);
        const auto& c = children[static_cast<std::size_t>(i)];
        todo.insert(todo.end(), c.rbegin(), c.rend());
    }
    auto plan = std::make_shared<ScenePlan>();
    plan->objects.reserve(n);
    for (std::int32_t old : order) {
        PlannedObject& o =
            plan->objects.emplace_back(unitPlan.objects[static_cast<std::size_t>(old)]);
        // All new indices are known by now. Each object is reached once, since parentless objects
        // are in the root list and the others hang below one of them.
        if (o.parent >= 0) o.parent = newIndex[static_cast<std::size_t>(o.parent)];
        if (o.parent < 0)
            plan->roots.push_back(static_cast<std::int32_t>(plan->objects.size() - 1));
    }
    forEachRef(plan->objects, [&](std::size_t, PlannedComponent&, PlannedField&, PlannedRef& r) {
        // Only object indices change. Components keep their order inside each object, so the
        // component index still holds.
        if (r.object >= 0) r.object = newIndex[static_cast<std::size_t>(r.object)];
    });
    plan->templateNames = unitPlan.templateNames;
    // std::unique drops only neighbouring duplicates, so the names must be sorted first. A
    // template placed several times brings its names once for each copy.
    std::sort(plan->templateNames.begin(), plan->templateNames.end());
    plan->templateNames.erase(std::unique(plan->templateNames.begin(), plan->templateNames.end()),
                              plan->templateNames.end());
    return plan;
}

}  // namespace sw::content
