/*
 * Keeps one built original of each template in a scene of its own, the shelf, and makes copies of
 * it in live scenes. spawnTemplate() finds the library through the target scene, the library looks
 * the name up and loads it on first use, and the scene then instantiates the original. Results are
 * kept by name, failures as well, so a file that failed is not read again. Callers get null when
 * nothing could be made.
 */
#include <fmt/format.h>

#include <cassert>

#include "engine/content/content.h"
#include "engine/content/plan.h"
#include "engine/runtime/engine.h"

namespace sw {

namespace {

void logLine(Scene& scene, const std::string& text) {
    if (scene.hasEngine()) scene.engine().log().write(text);
}

TemplateLibrary* libraryOf(Scene& scene, const TemplateRef& ref) {
    SceneTemplates* templates = scene.findSystem<SceneTemplates>();
    if (templates && templates->library) return templates->library.get();
    logLine(scene, fmt::format("Template '{}' couldn't be made: scene '{}' has no templates",
                               ref.name, scene.name()));
    return nullptr;
}

}  // namespace

TemplateLibrary::TemplateLibrary(std::shared_ptr<const ContentFolder> folder)
    : folder_(std::move(folder)), shelf_(std::make_unique<Scene>(nullptr, "templates")) {}

TemplateLibrary::~TemplateLibrary() = default;

// The first plan under a name wins. A later one is ignored, even when the existing entry records a
// failure. The entry keeps a handle to the built root, and the position and rotation from the plan
// so that a placed copy can be followed by a reset.
void TemplateLibrary::adopt(const std::string& name, const ScenePlan& plan) {
    assert(plan.roots.size() == 1 && "a template plan has one root");
    if (entries_.contains(name)) return;
    const PlannedObject& root = plan.objects[static_cast<std::size_t>(plan.roots.front())];
    SceneObject* made = buildPlan(plan, *shelf_).front();
    entries_[name] = Entry{made->handle(), root.position, root.rotation, {}};
}

// Returns the original on the shelf, not a copy, so callers must leave it as they found it. The
// first request for a name that was not adopted before reads its file during this call.
SceneObject* TemplateLibrary::source(Scene& scene, const std::string& name) {
    if (name.empty()) {
        logLine(scene, "Template couldn't be made: no template named");
        return nullptr;
    }
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        const LoadResult loaded = folder_->loadTemplate(name);
        if (loaded.ok()) {
            adopt(name, *loaded.plan);
        } else {
            // Logged once: a script may ask for the same broken template every frame.
            logLine(scene, fmt::format("Template '{}' couldn't be loaded: {}", name,
                                       loaded.errors.front()));
            entries_[name] = Entry{{}, {}, {}, loaded.errors.front()};
        }
        // Both branches above have added an entry, so this lookup succeeds; the earlier iterator
        // was the end of the map.
        it = entries_.find(name);
    }
    return it->second.error.empty() ? shelf_->get(it->second.root) : nullptr;
}

// Looks only at what is there: it neither loads nor logs, so a name nobody has asked for yet gives
// null just like one that failed.
const SceneObject* TemplateLibrary::shelved(const std::string& name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() || !it->second.error.empty() ? nullptr
                                                             : shelf_->get(it->second.root);
}

SceneObject* TemplateLibrary::instantiate(Scene& scene, const TemplateRef& ref,
                                          SceneObject* parent) {
    SceneObject* original = source(scene, ref.name);
    return original ? &scene.instantiate(*original, parent) : nullptr;
}

SceneObject* TemplateLibrary::instantiate(Scene& scene, const TemplateRef& ref,
                                          const glm::vec3& position, const glm::quat& rotation,
                                          SceneObject* parent) {
    SceneObject* original = source(scene, ref.name);
    if (!original) return nullptr;
    // The copy takes the original's transform before its hooks run, so the original is
    // moved for the copy and put back from the template's own values (no drift).
    const Entry& entry = entries_.at(ref.name);
    // The caller's position and rotation are in world space, while the setters take local values.
    // With an unrotated, unscaled parent at (10, 0, 0), a position of (12, 0, 0) becomes (2, 0,
    // 0). Without a parent the two are the same.
    original->setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    original->setLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
    SceneObject& copy = scene.instantiate(*original, parent);
    // Without this reset the overload that takes no position would make its next copy where this
    // one was placed.
    original->setLocalPosition(entry.position);
    original->setLocalRotation(entry.rotation);
    return &copy;
}

// Null when the scene has no library or the template failed, so the result must be tested before
// use.
SceneObject* spawnTemplate(Scene& scene, const TemplateRef& ref, SceneObject* parent) {
    TemplateLibrary* library = libraryOf(scene, ref);
    return library ? library->instantiate(scene, ref, parent) : nullptr;
}

SceneObject* spawnTemplate(Scene& scene, const TemplateRef& ref, const glm::vec3& position,
                           const glm::quat& rotation, SceneObject* parent) {
    TemplateLibrary* library = libraryOf(scene, ref);
    return library ? library->instantiate(scene, ref, position, rotation, parent) : nullptr;
}

}  // namespace sw
