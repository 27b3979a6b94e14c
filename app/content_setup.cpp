/*
 * Resolves the content folder from the options, then either opens it for play or checks it for
 * errors. Opening reports through a string and a null result, while the check prints and returns
 * an exit status.
 */
#include "app/content_setup.h"

#include <fmt/format.h>

#include <system_error>

#include "app/data_dirs.h"
#include "engine/core/registry.h"

namespace sw::app {

std::string contentDir(const Options& options) {
    return options.contentDir.empty() ? dataDirs().content.string() : options.contentDir;
}

std::unique_ptr<GameContent> openContent(const Options& options, std::string& error) {
    const std::string dir = contentDir(options);
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = fmt::format("--content: no folder '{}'", dir);
        return nullptr;
    }
    auto content = std::make_unique<GameContent>();
    content->folder = std::make_shared<const ContentFolder>(dir, ComponentRegistry::global());
    content->list = content->folder->readSceneList();
    if (!content->list.errors.empty()) {
        // Only the first error is passed on, since the caller expects a single line.
        error = fmt::format("{}/{}", dir, content->list.errors.front());
        return nullptr;
    }
    content->templates = std::make_shared<TemplateLibrary>(content->folder);
    return content;
}

int runContentCheck(const Options& options, std::FILE* out, std::FILE* err) {
    const std::string dir = contentDir(options);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        fmt::print(err, "strikewing: --content: no folder '{}'\n", dir);
        return 2;
    }
    const ContentFolder folder(dir, ComponentRegistry::global());
    const ContentCheck check = checkContent(folder);
    for (const std::string& e : check.errors) fmt::print(err, "{}\n", e);
    fmt::print(out, "checked {} scenes and {} templates in {}: {} errors\n", check.scenes,
               check.templates, dir, check.errors.size());
    // Status 2 above means the folder is missing; 3 means it was read but has errors.
    return check.errors.empty() ? 0 : 3;
}

}  // namespace sw::app
