// The generator programs: they write exactly what they are asked for, refuse a build list
// that has drifted from theirs, and write the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assetio/asset_io.h"
#include "support/process.h"
#include "tools/generated.h"

namespace sw {
namespace {

std::filesystem::path freshDir(const char* name) {
    // One folder per process: other builds' test runs may share the temporary folder.
    auto dir = std::filesystem::path(testing::TempDir()) /
               (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

std::vector<std::byte> bytesOf(const std::filesystem::path& file) {
    std::string error;
    auto bytes = readFileBytes(file, 64u << 20, error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<std::byte>{};
}

TEST(Generators, UsageErrorsExitTwo) {
    auto dir = freshDir("assetgen-usage").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{dir}, "usage"},
        {{dir, "nonsense.wav"}, "unknown output 'nonsense.wav'"},
        {{dir, "--complete", "click.wav"}, "missing from the build's list"},
    };
    for (const Case& c : cases) {
        auto result = test::runProcess(ASSETGEN_SOUNDS, c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "click.wav"));
}

TEST(Generators, RepeatTheBuildsFilesByteForByte) {
    struct Case {
        const char* program;
        const char* kind;
        const char* file;
    };
    const Case cases[] = {
        {ASSETGEN_MESHES, "meshes", "tank.swmesh"},
        {ASSETGEN_MESHES, "meshes", "terrain.swheight"},
        {ASSETGEN_MESHES, "meshes", "terrain_a4.swheight"},
        {ASSETGEN_MESHES, "meshes", "terrain_p9.swmesh"},
        {ASSETGEN_TEXTURES, "textures", "icon_weapon_1.png"},
        {ASSETGEN_SOUNDS, "sounds", "explosion.wav"},
    };
    auto dir = freshDir("assetgen-repeat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto result = test::runProcess(c.program, {dir.string(), c.file});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(bytesOf(dir / c.file), bytesOf(test::generatedFile(c.kind, c.file)));
        // Only the named file is written.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()),
                  1);
        std::filesystem::remove(dir / c.file);
    }
}

}  // namespace
}  // namespace sw
