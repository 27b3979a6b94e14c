/*
 * Checks a content tool's command line against its table of known outputs, then builds and writes
 * the ones asked for. Every argument is checked before the output directory is made, so a usage
 * error leaves the disk untouched. Files are built in table order, whatever the order of the
 * arguments, and the first failure ends the run with the earlier files already written.
 */
#include "tools/assetgen/common/generator_main.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {

int runGenerator(std::string_view tool, std::span<const GeneratedFile> files, int argc,
                 char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: {} OUT_DIR [--complete] FILE...\n", tool);
        return 2;
    }
    std::filesystem::path outDir = argv[1];
    bool complete = false;
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--complete") {
            complete = true;
            continue;
        }
        auto known = std::find_if(files.begin(), files.end(),
                                  [&](const GeneratedFile& f) { return f.name == arg; });
        if (known == files.end()) {
            fmt::print(stderr, "{}: unknown output '{}'\n", tool, arg);
            return 2;
        }
        // A set, so a name given twice is still built once.
        wanted.emplace(arg);
    }
    if (complete) {
        for (const GeneratedFile& f : files) {
            if (!wanted.contains(f.name)) {
                fmt::print(stderr, "{}: output '{}' is missing from the build's list\n", tool,
                           f.name);
                return 2;
            }
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        fmt::print(stderr, "{}: cannot create {}: {}\n", tool, outDir.string(), ec.message());
        return 1;
    }
    for (const GeneratedFile& f : files) {
        if (!wanted.contains(f.name)) continue;
        std::string error;
        // A false return falls through to the report below with its text in error; an exception
        // gets there too, with the file name put in front.
        try {
            if (writeFileBytes(outDir / f.name, f.build(), error)) continue;
        } catch (const std::exception& e) {
            error = fmt::format("{}: {}", f.name, e.what());
        }
        fmt::print(stderr, "{}: {}\n", tool, error);
        return 1;
    }
    return 0;
}

}  // namespace sw::assetgen
