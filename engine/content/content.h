#pragma once
// Content: the game's scenes and templates as JSON files in a content folder, and the scene
// list that orders them. content/README.md describes the file format.
//
// Loading a file is two steps. Planning reads and checks everything (JSON, components and
// fields through the registry, ids, paths, includes, templates, limits) and yields a plan or
// one-line errors naming file, object, component and field; it touches no scene, so it runs
// off the main thread for a background load. Building turns a plan into objects of a scene
// not yet live and cannot fail, so a bad file never leaves anything half-built behind.
//
// At run time, templates in resources/ are instantiated by name through the scene's
// TemplateLibrary (spawnTemplate); a dump writes a live scene back in the same format.

#include <cstddef>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_directory.h"
#include "engine/core/scene_system.h"

namespace sw {

// Hostile or broken files stop at these limits instead of eating memory or the stack.
struct ContentLimits {
    std::size_t maxFileBytes = 4u << 20;
    int maxJsonDepth = 128;      // nested arrays and objects in one file
    int maxHierarchyDepth = 48;  // parent-child levels of a scene, after templates and includes
    std::size_t maxObjects = 100'000;  // objects of one scene, after templates and includes
    int maxFileNesting = 8;            // includes and template placements inside each other
    std::size_t maxErrors = 50;        // per load; further errors are not collected
};

struct ScenePlan;

struct LoadResult {
    std::shared_ptr<const ScenePlan> plan;  // null when there are errors
    std::vector<std::string> errors;        // one line each
    bool ok() const { return plan != nullptr; }
};

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content folder
};

struct SceneList {
    std::vector<SceneEntry> scenes;
    std::vector<std::string> errors;
};

// A content folder: scenes.json, scene and shared files, and templates in resources/.
// Paths in files and in the calls below are relative to the folder. Every const member
// may be called from any thread.
class ContentFolder {
  public:
    ContentFolder(std::filesystem::path root, const ComponentRegistry& registry,
                  ContentLimits limits = {});
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const ComponentRegistry& registry() const { return registry_; }
    const ContentLimits& limits() const { return limits_; }

    LoadResult loadScene(const std::string& file) const;
    // A scene file's text given directly; `file` names it in errors and anchors nothing.
    LoadResult loadSceneText(const std::string& file, std::string_view text) const;
    // resources/<name>.json
    LoadResult loadTemplate(const std::string& name) const;
    bool hasTemplate(std::string_view name) const;
    // Every template in resources/ (subfolders too), sorted.
    std::vector<std::string> templateNames() const;
    SceneList readSceneList() const;

    // Whether a component reference field takes a component of this type (subclasses too).
    bool accepts(const FieldInfo& field, const ComponentType& type) const;

  private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    ContentLimits limits_;
    // One unattached instance per type, to ask a field whether it takes that type.
    mutable std::mutex samplesMutex_;
    mutable std::unordered_map<const ComponentType*, std::unique_ptr<Component>> samples_;
};

// The objects of a plan, made in `scene` (which must not be live) in file order, roots
// under `parent`. Returns the roots.
std::vector<SceneObject*> buildPlan(const ScenePlan& plan, Scene& scene,
                                    SceneObject* parent = nullptr);

// The live scene in the file format: every object, its registered components and their
// fields. References become ids; references to objects outside the scene, or to
// components of unregistered types, become null, and unregistered components are left out.
std::string dumpScene(const Scene& scene, const ComponentRegistry& registry);

// --- templates at run time

// Copies of the templates in resources/, made by name. Each template is loaded once, on
// first use or when a scene that names it loads, and kept on a shelf (a scene that never
// goes live) from which Scene::instantiate copies it. Main thread only.
class TemplateLibrary {
  public:
    explicit TemplateLibrary(std::shared_ptr<const ContentFolder> folder);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // A copy in `scene`, under `parent`; null (and a log line) when the template cannot be
    // loaded. The copy's creation and enable hooks see the template's own transform.
    SceneObject* instantiate(Scene& scene, const TemplateRef& ref, SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation before its hooks run.
    SceneObject* instantiate(Scene& scene, const TemplateRef& ref, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);
    // Puts an already planned template on the shelf (scene loads plan them off the main thread).
    void adopt(const std::string& name, const ScenePlan& plan);
    bool loaded(const std::string& name) const { return entries_.contains(name); }
    // The loaded template of this name (its root on the shelf), or null when it is not
    // loaded or could not be.
    const SceneObject* shelved(const std::string& name) const;

  private:
    struct Entry {
        ObjectHandle root;
        glm::vec3 position{0.0f};  // the template root's own transform
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::string error;
    };
    SceneObject* source(Scene& scene, const std::string& name);

    std::shared_ptr<const ContentFolder> folder_;
    std::unique_ptr<Scene> shelf_;
    std::unordered_map<std::string, Entry> entries_;
};

// Which library a scene's scripts spawn from; scenes loaded from content have one.
class SceneTemplates : public SceneSystem {
  public:
    explicit SceneTemplates(Scene&) {}
    std::shared_ptr<TemplateLibrary> library;
};

// What scripts call: a copy of a template in their scene, or null (logged) if the scene
// has no library or the template cannot be loaded.
SceneObject* spawnTemplate(Scene& scene, const TemplateRef& ref, SceneObject* parent = nullptr);
SceneObject* spawnTemplate(Scene& scene, const TemplateRef& ref, const glm::vec3& position,
                           const glm::quat& rotation, SceneObject* parent = nullptr);

// --- the scene list and checks

// A preparer for the scene directory: plans the file where it is called (off the main
// thread for a background load, with the templates the scene names) and returns a build
// step that only makes objects and gives the scene the template library.
ScenePreparer contentScenePreparer(std::shared_ptr<const ContentFolder> folder, std::string file,
                                   std::shared_ptr<TemplateLibrary> library);
void addContentScenes(SceneDirectory& directory, const SceneList& list,
                      std::shared_ptr<const ContentFolder> folder,
                      std::shared_ptr<TemplateLibrary> library);

struct ContentCheck {
    std::size_t scenes = 0;
    std::size_t templates = 0;
    std::vector<std::string> errors;  // each once, in the order found
};

// Loads the scene list, every scene on it and every template, collecting every error.
ContentCheck checkContent(const ContentFolder& folder);

}  // namespace sw
