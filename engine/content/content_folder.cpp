/*
 * Answers questions about a content folder: it plans scenes and templates, finds template files
 * and reads the scene list. Each load makes its own Problems and Planner, and result() turns the
 * two into either a plan or error lines, so loads share no changing state here. The scene list is
 * read without a planner and keeps its good entries beside the errors. Only the component samples
 * behind accepts() change after construction, and a mutex guards them.
 */
#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/content/content.h"
#include "engine/content/json_text.h"
#include "engine/content/planner.h"
#include "engine/content/problems.h"
#include "engine/content/values.h"

namespace sw {

using content::Json;
using content::Planner;
using content::Problems;

namespace {

// Gives out the plan only if no problem was counted. count() is the full total while take() yields
// the lines that were kept: with 53 problems and 50 kept, a last line says "... and 3 more
// errors".
LoadResult result(std::shared_ptr<ScenePlan> plan, Problems& problems) {
    LoadResult r;
    r.errors = problems.take();
    if (problems.count() > r.errors.size())
        r.errors.push_back(
            fmt::format("... and {} more errors", problems.count() - r.errors.size()));
    if (problems.count() == 0) r.plan = std::move(plan);
    return r;
}

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path root, const ComponentRegistry& registry,
                             ContentLimits limits)
    : root_(std::move(root)), registry_(registry), limits_(limits) {}

ContentFolder::~ContentFolder() = default;

LoadResult ContentFolder::loadScene(const std::string& file) const {
    Problems problems(limits_.maxErrors);
    // Checked before the planner runs, so a bad path ends as an ordinary error line and no file is
    // opened for it.
    if (!content::isContentPath(file)) {
        problems.add(fmt::format("{}: bad file path", quote(file)));
        return result(nullptr, problems);
    }
    Planner planner(*this, problems);
    return result(planner.planScene(file), problems);
}

LoadResult ContentFolder::loadSceneText(const std::string& file, std::string_view text) const {
    Problems problems(limits_.maxErrors);
    Planner planner(*this, problems);
    return result(planner.planScene(file, &text), problems);
}

LoadResult ContentFolder::loadTemplate(const std::string& name) const {
    Problems problems(limits_.maxErrors);
    Planner planner(*this, problems);
    return result(planner.planTemplate(name), problems);
}

// A bad name, a missing file and a file system error all read as false; the error_code overload
// keeps the last from throwing.
bool ContentFolder::hasTemplate(std::string_view name) const {
    if (!content::isContentPath(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / Planner::templateFile(name), ec);
}

std::vector<std::string> ContentFolder::templateNames() const {
    std::vector<std::string> names;
    const std::filesystem::path dir = root_ / "resources";
    std::error_code ec;
    // A missing resources folder sets ec at once and gives an empty list; an error while advancing
    // ends the walk with the names found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Turns resources/ships/scout.json into "ships/scout", with forward slashes on every
        // platform.
        std::string name = it->path().lexically_relative(dir).replace_extension().generic_string();
        names.push_back(std::move(name));
    }
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

SceneList ContentFolder::readSceneList() const {
    SceneList list;
    const std::string file = "scenes.json";
    content::JsonText doc = content::readJsonFile(root_ / file, file, limits_);
    if (!doc.error.empty()) {
        list.errors.push_back(std::move(doc.error));
        return list;
    }
    auto error = [&](std::string_view key, std::string what) {
        list.errors.push_back(content::describe(content::Where{file, {}, {}, key, {}}, what));
    };
    const Json& top = doc.value;
    if (!top.is_object()) {
        error({}, fmt::format("expected a JSON object at the top, got {}", content::jsonKind(top)));
        return list;
    }
    // An unknown key is reported, but the scenes are still read, so one pass shows as many errors
    // as it can.
    for (const auto& [key, value] : top.items())
        if (key != "scenes") error(key, "unknown key (the scene list has \"scenes\")");
    const auto scenes = top.find("scenes");
    if (scenes == top.end() || !scenes->is_array() || scenes->empty()) {
        error("scenes",
              "expected an array of {\"name\": ..., \"file\": ...}, the boot scene first");
        return list;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const Json& e = (*scenes)[i];
        const std::string where = fmt::format("scenes[{}]", i);
        if (!e.is_object()) {
            error(where, fmt::format("expected {{\"name\": ..., \"file\": ...}}, got {}",
                                     content::jsonKind(e)));
            continue;
        }
        SceneEntry entry;
        // Goes false once any key of this entry is bad. An entry with an empty name then gets only
        // the "non-empty string" error, not a second one about missing keys.
        bool good = true;
        for (const auto& [key, value] : e.items()) {
            if ((key == "name" || key == "file") && value.is_string() &&
                !value.get_ref<const std::string&>().empty()) {
                (key == "name" ? entry.name : entry.file) = value.get<std::string>();
            } else {
                error(where, key == "name" || key == "file"
                                 ? fmt::format("{}: expected a non-empty string, got {}", key,
                                               content::jsonKind(value))
                                 : fmt::format("unknown key {}", quote(key)));
                good = false;
            }
        }
        if (entry.name.empty() || entry.file.empty()) {
            if (good) error(where, "a scene needs \"name\" and \"file\"");
            continue;
        }
        if (!content::isContentPath(entry.file)) {
            error(where, fmt::format("bad file path {}", quote(entry.file)));
            continue;
        }
        // Compares with accepted entries only, so a name whose earlier entry was rejected is not
        // reported as a duplicate.
        const bool taken = std::any_of(list.scenes.begin(), list.scenes.end(),
                                       [&](const SceneEntry& s) { return s.name == entry.name; });
        if (taken) {
            error(where, fmt::format("the scene {} is listed twice", quote(entry.name)));
            continue;
        }
        // An entry with an unknown key still goes through the path and duplicate checks above, to
        // report those errors too, but is left out of the list.
        if (good) list.scenes.push_back(std::move(entry));
    }
    return list;
}

// An exact type match needs no instance. Otherwise the field's own test is run on a sample of the
// type, made on first use and kept.
bool ContentFolder::accepts(const FieldInfo& field, const ComponentType& type) const {
    if (field.refType == type.type) return true;
    if (!field.accepts || !type.make) return false;
    // Held through the making and the test, so two threads cannot fill the same sample at once.
    std::lock_guard lock(samplesMutex_);
    std::unique_ptr<Component>& sample = samples_[&type];
    if (!sample) sample = type.make();
    return field.accepts(sample.get());
}

}  // namespace sw
