/*
 * Turns scene files into preparers for a scene directory, and checks a whole content folder. A
 * preparer works in two steps: calling it reads the files into plans, and the function it returns
 * builds those plans into a live Scene, so errors are known before any scene is touched. The
 * preparers added from one scene list share one folder and one template library.
 */
#include <fmt/format.h>

#include <unordered_set>

#include "engine/content/content.h"
#include "engine/content/plan.h"

namespace sw {

ScenePreparer contentScenePreparer(std::shared_ptr<const ContentFolder> folder, std::string file,
                                   std::shared_ptr<TemplateLibrary> library) {
    // The captures own what they use, so the preparer can outlive this call. The library is copied
    // into the inner function, not moved, so that the preparer can be called again.
    return [folder = std::move(folder), file = std::move(file),
            library = std::move(library)]() -> PreparedScene {
        LoadResult loaded = folder->loadScene(file);
        if (!loaded.ok()) {
            // The first error stands for the rest: with three errors the text is the first one
            // followed by " (and 2 more)".
            std::string error =
                loaded.errors.empty() ? file + ": cannot be loaded" : loaded.errors.front();
            if (loaded.errors.size() > 1)
                error += fmt::format(" (and {} more)", loaded.errors.size() - 1);
            return {nullptr, std::move(error)};
        }
        // The templates the scene's fields name are planned here too, so spawning one later
        // costs no file read on the main thread. One that fails is reported when spawned.
        std::vector<std::pair<std::string, std::shared_ptr<const ScenePlan>>> templates;
        for (const std::string& name : loaded.plan->templateNames)
            if (LoadResult t = folder->loadTemplate(name); t.ok())
                templates.emplace_back(name, std::move(t.plan));
        return {[plan = std::move(loaded.plan), templates = std::move(templates),
                 library](Scene& scene) {
                    // The scene is built even without a library; it then just gets no templates to
                    // spawn from. Names the library already holds are skipped by adopt(), so
                    // scenes may share templates.
                    buildPlan(*plan, scene);
                    if (!library) return;
                    for (const auto& [name, t] : templates) library->adopt(name, *t);
                    scene.system<SceneTemplates>().library = library;
                },
                {}};
    };
}

void addContentScenes(SceneDirectory& directory, const SceneList& list,
                      std::shared_ptr<const ContentFolder> folder,
                      std::shared_ptr<TemplateLibrary> library) {
    for (const SceneEntry& entry : list.scenes)
        directory.add(entry.name, contentScenePreparer(folder, entry.file, library));
}

ContentCheck checkContent(const ContentFolder& folder) {
    ContentCheck check;
    std::unordered_set<std::string> seen;
    // A broken shared file shows up under every scene that uses it: report it once.
    auto note = [&](const std::vector<std::string>& errors) {
        for (const std::string& e : errors)
            if (seen.insert(e).second) check.errors.push_back(e);
    };
    const SceneList list = folder.readSceneList();
    note(list.errors);
    for (const SceneEntry& entry : list.scenes) {
        // Counts what was tried, including scenes that fail to load; the same goes for templates
        // below.
        ++check.scenes;
        note(folder.loadScene(entry.file).errors);
    }
    for (const std::string& name : folder.templateNames()) {
        ++check.templates;
        note(folder.loadTemplate(name).errors);
    }
    return check;
}

}  // namespace sw
