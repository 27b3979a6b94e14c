#pragma once
// The game's content at start-up: the content folder (--content, by default the game's
// own: see data_dirs.h), its scene list in the engine's scene directory, the template library,
// and `--check-content`.

#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/content/content.h"

namespace sw::app {

struct GameContent {
    std::shared_ptr<const ContentFolder> folder;
    std::shared_ptr<TemplateLibrary> templates;
    SceneList list;
};

std::string contentDir(const Options& options);

// Null, with one line in `error`, when the folder or its scene list cannot be used.
std::unique_ptr<GameContent> openContent(const Options& options, std::string& error);

// Checks every scene and template; prints each error on `err`, a summary on `out`.
// Returns 3 when there is any error, else 0.
int runContentCheck(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace sw::app
