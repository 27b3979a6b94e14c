#pragma once
// The start-up the headless and the window front end share, in the order they call it:
// the content, the engine (the preference file's folder made, the content's scenes in its
// directory, the generated height maps for the terrain colliders, --log printing its lines
// and scene loads), then the first scene. A step that
// fails has said why in one line on `err`; the front end then exits with status 2.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/content_setup.h"
#include "app/data_dirs.h"
#include "app/options.h"
#include "engine/runtime/engine.h"

namespace sw::app {

// Null when the content folder or its scene list cannot be used.
std::unique_ptr<GameContent> openGameContent(const Options& options, std::FILE* err);

// `config` brings what the front end decides (the screen size, whether the log keeps its
// lines); the preference path, the seed and the --log output come from `options`, and the
// store's notices go to `err`. The terrain colliders read their height maps from
// `generated`/meshes, beside the meshes the renderer draws. Null when the preference path
// names something that is not a preference database (the store said so on `err`).
std::unique_ptr<Engine> startEngine(const Options& options, const GameContent& content,
                                    EngineConfig config, std::FILE* out, std::FILE* err,
                                    const std::filesystem::path& generated = dataDirs().generated);

// Loads --scene, or the first scene of the list. False when there is no such scene or
// it does not load.
bool loadFirstScene(Engine& engine, const Options& options, std::FILE* err);

}  // namespace sw::app
